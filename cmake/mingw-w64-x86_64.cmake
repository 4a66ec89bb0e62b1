# Cross-build for 64-bit Windows with the POSIX-threads MinGW-w64 compiler.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(toolchain_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${toolchain_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${toolchain_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${toolchain_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${toolchain_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Test executables run through Wine: the loader given as GLYPHSHEET_WINE (a cache entry or an
# environment variable), else the first one found on the path or in Debian's /usr/lib/wine.
if(NOT GLYPHSHEET_WINE AND DEFINED ENV{GLYPHSHEET_WINE})
  set(GLYPHSHEET_WINE "$ENV{GLYPHSHEET_WINE}" CACHE FILEPATH "The Wine loader that runs the programs")
endif()
find_program(GLYPHSHEET_WINE NAMES wine wine64 PATHS /usr/lib/wine
             DOC "The Wine loader that runs the programs")
if(NOT GLYPHSHEET_WINE)
  message(FATAL_ERROR "Wine is not installed: run scripts/setup, or give its loader as GLYPHSHEET_WINE")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${GLYPHSHEET_WINE})
