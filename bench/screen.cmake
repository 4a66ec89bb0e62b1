# A frame's clear and present, and a whole picture save beside a plain write of as many bytes.
add_executable(screen_bench screen_bench.cpp)
target_link_libraries(screen_bench PRIVATE platform_win32 glyphsheet_warnings)
