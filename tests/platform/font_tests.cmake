# Fonts and text: compositing needs nothing but memory; the others need GDI, not a window.
glyphsheet_add_gtest(glyph_compositing_test
  SOURCES glyph_compositing_test.cpp
  LIBRARIES platform_win32)

glyphsheet_add_gtest(font_making_test
  SOURCES font_making_test.cpp
  LIBRARIES platform_win32)

glyphsheet_add_gtest(text_drawing_test
  SOURCES text_drawing_test.cpp
  LIBRARIES platform_win32)

# Through the library's start: a window opens.
glyphsheet_add_gtest(font_library_test
  SOURCES font_library_test.cpp
  LIBRARIES platform_win32
  PROPERTIES RESOURCE_LOCK display)
