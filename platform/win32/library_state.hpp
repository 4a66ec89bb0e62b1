#pragma once
// What the running library holds: its log, the two drawing screens, the window and the choice of
// draw target. There is at most one running library.
#include <memory>

#include "platform/win32/app_log.hpp"
#include "platform/win32/display_format.hpp"
#include "platform/win32/library_window.hpp"
#include "platform/win32/surface.hpp"
#include "platform/win32/vertical_blank.hpp"

namespace dxwin {

constexpr int screen_width = 640;
constexpr int screen_height = 480;

struct library_state {
    app_log log;
    display_format format;
    surface front;  // what the window shows
    surface back;
    surface* target = &front;
    std::unique_ptr<vertical_blank> blank;
    std::unique_ptr<library_window> window;
};

// Null when the library is not running.
library_state* running_library();

// Starts the library: false, with everything released again, when a step fails.
bool start_library();
// Closes the window and releases everything.
void end_library();

}  // namespace dxwin
