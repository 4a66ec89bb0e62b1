# A frame of 93 glyphs drawn by the stand-in beside GDI's own text output.
add_executable(font_bench font_bench.cpp)
target_link_libraries(font_bench PRIVATE platform_win32 glyphsheet_warnings)
