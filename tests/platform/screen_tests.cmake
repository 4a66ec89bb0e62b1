# Drawing screens, colours and the picture file: pure work and files, no window.
glyphsheet_add_gtest(screen_test
  SOURCES
    screen_surface_test.cpp
    screen_bmp_encoding_test.cpp
    screen_bmp_file_test.cpp
  LIBRARIES platform_win32)

# The window and the frame on the test run's display (24 bits).
glyphsheet_add_gtest(screen_window_test
  SOURCES screen_window_test.cpp
  LIBRARIES platform_win32
  PROPERTIES RESOURCE_LOCK display)

# White on a 16-bit screen: a display of its own, started by the script.
add_executable(screen_16bit_check screen_16bit_check.cpp)
target_link_libraries(screen_16bit_check PRIVATE platform_win32 glyphsheet_warnings GTest::gtest_main)
add_test(NAME screen_16bit.white_is_stored_as_248_252_248_and_shown_in_the_window
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/screen_16bit_test.sh "${CMAKE_CROSSCOMPILING_EMULATOR}"
          $<TARGET_FILE:screen_16bit_check>)
set_tests_properties(screen_16bit.white_is_stored_as_248_252_248_and_shown_in_the_window
  PROPERTIES RESOURCE_LOCK display TIMEOUT 120)
