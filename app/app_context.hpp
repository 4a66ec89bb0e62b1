#pragma once
// Starts and ends the game library for the run, the colour of white the started library gives, and
// the two queries the frame loop makes through it.
#include "util/qvutil.hpp"

struct app_context {
    bool quit_requested = false;   // set by the frame loop when the window has been closed
    bool screen_saved = false;     // set by the frame loop's first successful save, never cleared
    bool library_started = false;  // the only record of whether there is a library to end

    app_context() = default;
    app_context(const app_context&) = delete;
    app_context& operator=(const app_context&) = delete;
    ~app_context();

    // Ends a library this object still runs, then starts it in a window drawing to the back buffer.
    // False when the library did not start; it has then released everything itself.
    bool start();

    // Ends a started library and clears quit_requested and library_started; does nothing at all
    // when none is started. screen_saved stays: a run writes its picture once.
    void end();

    // Saves the whole screen as a BMP file under `path`; true when the file was written.
    bool save_screen(qvutil::cstring_ref path);

    // True when the key with this keyboard code (0 to 255) was down at the last input refresh.
    bool key_down(int key_code);
};

// The colour value of white in the screen's pixel format; asked once the library has started.
int white_colour_value();
