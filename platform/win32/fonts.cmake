# Fonts and text of the stand-in game library.
target_sources(platform_win32 PRIVATE
  font_request.cpp
  face_lookup.cpp
  font_face.cpp
  glyph_bitmap.cpp
  glyph_compositing.cpp
  glyph_rasterizer.cpp
  glyph_cache.cpp
  text_drawing.cpp
  font_state.cpp
  dxlib_fonts.cpp)
