/*
 * Ties the game library's lifetime to app_context: start ends any earlier run before starting a
 * windowed library that draws to the back buffer, end acts only while library_started is set, and
 * the destructor calls end.
 */
#include "app/app_context.hpp"

#include "app/input_state.hpp"
#include "platform/dxlib.hpp"

namespace {

constexpr int run_in_window = 1;

}  // namespace

app_context::~app_context()
{
    end();
}

bool app_context::start()
{
    end();
    dxlib::ChangeWindowMode(run_in_window);
    if (dxlib::InitLibrary() == dxlib::start_failed) return false;
    dxlib::SetDrawTarget(dxlib::back_buffer);
    library_started = true;
    return true;
}

int white_colour_value()
{
    return dxlib::GetColorFromRgb(255, 255, 255);
}

void app_context::end()
{
    if (!library_started) return;
    dxlib::EndLibrary();
    quit_requested = false;
    library_started = false;
}

bool app_context::save_screen(qvutil::cstring_ref path)
{
    int width = 0;
    int height = 0;
    int depth = 0;
    // The reported width and height bound the saved area from the origin, so the whole screen is
    // written whatever its size.
    dxlib::GetScreenSizeAndDepth(&width, &height, &depth);
    return dxlib::SaveScreenAsBmp(0, 0, width, height, path.text) == dxlib::save_succeeded;
}

bool app_context::key_down(int key_code)
{
    return input_state_holder::instance().keys[key_code] != 0;
}
