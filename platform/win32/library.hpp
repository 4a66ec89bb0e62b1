#pragma once
// The running library and how the parts of the stand-in reach each other. This part starts and
// ends the library, pumps its messages and presents its frames; the window, surface and bmp parts
// work on the state it holds. The running library also holds the fonts part's table and the input
// part's devices, made at its start and gone at its end; the input part hooks into the window
// procedure (input.hpp).
#include <windows.h>

#include <new>

#include "platform/win32/surface.hpp"

namespace dxwin {

constexpr int screen_width = 640;
constexpr int screen_height = 480;

class font_table;
struct input_devices;

// What the running library holds that the other parts draw on, show and save: the display's
// format and the two drawing screens of that format. There is at most one running library.
struct library_state {
    explicit library_state(const display_format& display);  // drawing goes to the front screen
    library_state(const library_state&) = delete;
    library_state& operator=(const library_state&) = delete;

    display_format format;
    surface front;  // what the window shows
    surface back;
    surface* target = &front;
};

// Null when the library is not running.
library_state* running_library();

// The running library's fonts (fonts.hpp), or null when the library is not running.
font_table* running_fonts();

// The running library's keys and joypads (input.hpp), or null when the library is not running.
input_devices* running_input();

// The library's window, or null when the library is not running or the window has been closed.
HWND main_window();

// The surface that clearing, drawing and saving work on, or null when the library is not running.
surface* draw_target();

// Keeps dispatching window messages while the window is inactive. True when the window is
// active (at once if it already is); false when it has been closed or there is none.
bool wait_while_inactive();

// Runs the body of one of the library's operations, which report by result: memory that runs out
// on the way gives the operation's `failure` result in place of an exception.
template <typename Result, typename Body>
Result out_of_memory_as(Result failure, Body body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return failure;
    }
}

}  // namespace dxwin
