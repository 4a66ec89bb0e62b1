# Fonts and text of the stand-in game library.
target_sources(platform_win32 PRIVATE
  fonts.cpp
  glyph_compositing.cpp
  glyphs.cpp)
