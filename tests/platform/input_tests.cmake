# Keyboard, joypad and mouse input: the pure parts, without a window.
glyphsheet_add_gtest(input_test
  SOURCES
    key_state_table_test.cpp
    joypad_axes_test.cpp
    joypad_bits_test.cpp
    joypad_devices_test.cpp
    input_without_library_test.cpp
  LIBRARIES platform_win32)

# The queries against the real window, driven through the X server by a script.
add_executable(input_window_check input_window_check.cpp)
target_link_libraries(input_window_check PRIVATE platform_win32 glyphsheet_warnings)
add_test(NAME input_window.keys_joypads_and_mouse
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/input_window_test.sh "${CMAKE_CROSSCOMPILING_EMULATOR}"
          $<TARGET_FILE:input_window_check>)
set_tests_properties(input_window.keys_joypads_and_mouse PROPERTIES RESOURCE_LOCK display TIMEOUT 120)
