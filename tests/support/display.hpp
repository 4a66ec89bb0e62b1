// For the test programs that open windows: a plain word, and an end, when they cannot here.
#pragma once

// How the test run gives those programs a display.
constexpr const char* test_run_display =
    "run it through ctest --preset mingw, or bash scripts/test_environment.sh run build PROGRAM, "
    "which give it a display";

// When no window can be opened here (under Wine: DISPLAY names no running X server), or the
// screen has other than `bits_per_pixel` bits per pixel (0: any), writes what the program needs
// and `how_to_get_it` to stderr and ends the process with 1, before anything has been tried.
void exit_unless_display(int bits_per_pixel, const char* how_to_get_it);
