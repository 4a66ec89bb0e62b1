# Keyboard, joypads and mouse.
target_sources(platform_win32 PRIVATE
  key_state_table.cpp
  input_backend.cpp)
