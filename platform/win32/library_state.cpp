/*
 * Holds the single running library and starts and ends it. The state lives in a function-local
 * unique_ptr. start_library creates the state and runs the steps in order: log, display format,
 * both screens, fonts, vertical blank, window, input. A failed step or a bad_alloc stops input and
 * fonts and drops the state. end_library undoes the steps in the order input, window, fonts,
 * state. The accessors return null, or false, while nothing is running.
 */
#include "platform/win32/library_state.hpp"

#include <new>
#include <string>

#include "platform/win32/backend.hpp"
#include "platform/win32/message_pump.hpp"

namespace dxwin {

namespace {

// Created on first use, this pointer is the only place a running library is held.
std::unique_ptr<library_state>& the_library()
{
    static std::unique_ptr<library_state> library;
    return library;
}

const char* layout_name(pixel_layout layout)
{
    switch (layout) {
        case pixel_layout::palette8:
            return "8 bits, palette";
        case pixel_layout::rgb565:
            return "16 bits, 5:6:5";
        case pixel_layout::rgb555:
            return "16 bits, 5:5:5";
        case pixel_layout::xrgb8888:
            return "32 bits";
    }
    return "?";
}

void log_screen(library_state& library)
{
    const std::string text = "screen: " + std::to_string(screen_width) + " x " +
                             std::to_string(screen_height) + ", " + layout_name(library.format.layout);
    library.log.line(text.c_str());
}

// The steps of the start that can fail; the state is already reachable, so that the fonts and
// the input see the screen and the window while they start.
bool start_steps(library_state& library)
{
    library.log.line("start");
    library.format = query_display_format();
    // Both screens take the display's layout and palette, so one pixel copy between them needs no
    // conversion.
    library.front = surface(screen_width, screen_height, library.format.layout);
    library.back = surface(screen_width, screen_height, library.format.layout);
    library.front.palette = library.format.palette;
    library.back.palette = library.format.palette;
    // The target points into this same state, so it stays valid exactly as long as the state does.
    library.target = &library.front;
    log_screen(library);
    start_fonts();

    library.blank = std::make_unique<vertical_blank>();
    library.window = library_window::open(library.front);
    if (!library.window) {
        library.log.line("the window could not be opened");
        return false;
    }
    // Reached only once the window is open; when the window fails, the step returns before input
    // starts.
    start_input();
    library.log.line("ready");
    return true;
}

}  // namespace

library_state* running_library()
{
    return the_library().get();
}

bool start_library()
{
    bool started = false;
    try {
        // A bad_alloc in the state's construction or in any step ends up as a failed start.
        the_library() = std::make_unique<library_state>();
        started = start_steps(*the_library());
    } catch (const std::bad_alloc&) {
        started = false;
    }
    // stop_input and stop_fonts run on every failure, even when the failing step came before their
    // start.
    if (!started) {
        stop_input();
        stop_fonts();
        the_library().reset();
    }
    return started;
}

void end_library()
{
    library_state* library = running_library();
    if (library == nullptr) return;
    library->log.line("end");
    // Input stops while the window still exists; fonts stop after the window is gone, and the
    // state goes last.
    stop_input();
    library->window.reset();
    stop_fonts();
    the_library().reset();
}

HWND main_window()
{
    library_state* library = running_library();
    return library != nullptr && library->window ? library->window->handle() : nullptr;
}

surface* draw_target()
{
    library_state* library = running_library();
    return library != nullptr ? library->target : nullptr;
}

bool wait_while_inactive()
{
    library_state* library = running_library();
    if (library == nullptr || !library->window) return false;
    while (library->window->handle() != nullptr && !library->window->is_active()) {
        if (!dispatch_next_message()) return false;
    }
    // After the wait, false means the window was closed while inactive.
    return library->window->handle() != nullptr;
}

}  // namespace dxwin
