# Window and frame, drawing screens, colours and the picture file of the stand-in game library.
target_sources(platform_win32 PRIVATE
  app_log.cpp
  bmp_encoding.cpp
  bmp_file.cpp
  display_format.cpp
  dxlib_screen.cpp
  library_state.cpp
  library_window.cpp
  message_pump.cpp
  screen_presenter.cpp
  surface.cpp
  vertical_blank.cpp)
