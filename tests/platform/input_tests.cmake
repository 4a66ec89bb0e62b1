# Keyboard, joypad and mouse input: the pure parts, without a window.
glyphsheet_add_gtest(input_test
  SOURCES
    key_state_table_test.cpp
    joypad_axes_test.cpp
    joypad_bits_test.cpp
    joypad_devices_test.cpp
  LIBRARIES platform_win32)
