# Keyboard, joypads and mouse of the stand-in game library.
target_sources(platform_win32 PRIVATE
  key_state_table.cpp
  joypad_axes.cpp
  joypad_bits.cpp
  joypad_devices.cpp
  input_backend.cpp
  dxlib_input.cpp)
