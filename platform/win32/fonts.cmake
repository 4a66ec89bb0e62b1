# Fonts and text of the stand-in game library.
target_sources(platform_win32 PRIVATE
  font_request.cpp
  face_lookup.cpp
  font_face.cpp
  font_state.cpp
  dxlib_fonts.cpp
  glyph_compositing.cpp
  glyphs.cpp)
