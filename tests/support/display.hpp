// For the test programs that open windows: whether they can here, and a plain word when they cannot.
#pragma once

// How the test run gives those programs a display.
constexpr const char* test_run_display =
    "under Wine, DISPLAY names a running X server, as scripts/test gives it";

// True when a window can be opened here; under Wine, when DISPLAY names a running X server.
bool window_can_open();

// When no window can be opened here, or the screen has other than `bits_per_pixel` bits per pixel
// (0: any), writes what the program needs and `how_to_get_it` to stderr and ends the process
// with 1, before anything has been tried.
void exit_unless_display(int bits_per_pixel, const char* how_to_get_it);
