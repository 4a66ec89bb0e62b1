// The game library's start and end, window and frame, colour and screen-saving operations.
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/dxlib.hpp"
#include "platform/win32/backend.hpp"
#include "platform/win32/bmp_encoding.hpp"
#include "platform/win32/bmp_file.hpp"
#include "platform/win32/library_state.hpp"
#include "platform/win32/message_pump.hpp"
#include "platform/win32/stage_clock.hpp"

namespace dxlib {

namespace {

// Messages dispatched per pump while the window is active, so that a frame never stalls on a
// flood of them.
constexpr int messages_per_pump = 5;

// The choice given before the start. Only the windowed way is offered, so it is merely recorded.
bool window_mode_chosen = false;

std::uint8_t channel(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

dxwin::display_format current_format()
{
    dxwin::library_state* library = dxwin::running_library();
    return library != nullptr ? library->format : dxwin::query_display_format();
}

}  // namespace

int ChangeWindowMode(int windowed)
{
    window_mode_chosen = windowed != 0;
    return 0;
}

int InitLibrary()
{
    if (dxwin::running_library() != nullptr) return 0;
    const dxwin::stage_timer timing(dxwin::start_stage::library_start);
    if (!dxwin::start_library()) return -1;
    dxwin::running_library()->log.line(window_mode_chosen ? "window mode"
                                                          : "window mode (full screen not offered)");
    return 0;
}

int EndLibrary()
{
    if (dxwin::running_library() == nullptr) return -1;
    dxwin::end_library();
    return 0;
}

int PumpMessages()
{
    if (dxwin::main_window() == nullptr) return -1;
    dxwin::dispatch_waiting_messages(messages_per_pump);
    return dxwin::wait_while_inactive() ? 0 : -1;
}

int SetDrawTarget(int target)
{
    dxwin::library_state* library = dxwin::running_library();
    if (library == nullptr || target != back_buffer) return -1;
    library->target = &library->back;
    return 0;
}

int ClearDrawTarget()
{
    if (!dxwin::wait_while_inactive()) return -1;
    dxwin::library_state* library = dxwin::running_library();
    library->target->fill(0);
    // The front screen is what the window shows: let the next paint show it cleared.
    if (library->target == &library->front) InvalidateRect(dxwin::main_window(), nullptr, FALSE);
    return 0;
}

int PresentBackBuffer()
{
    if (!dxwin::wait_while_inactive()) return -1;
    dxwin::library_state* library = dxwin::running_library();
    // The front screen keeps a copy, so that a repaint of the window shows the same picture.
    std::memcpy(library->front.pixels.data(), library->back.pixels.data(), library->back.pixels.size());
    library->blank->wait();
    library->window->paint_now();
    return 0;
}

int GetScreenSizeAndDepth(int* width, int* height, int* depth)
{
    if (width != nullptr) *width = dxwin::screen_width;
    if (height != nullptr) *height = dxwin::screen_height;
    if (depth != nullptr) *depth = dxwin::bits_per_pixel(current_format().layout);
    return 0;
}

int GetColorFromRgb(int red, int green, int blue)
{
    const dxwin::display_format format = current_format();
    const dxwin::rgb colour{channel(red), channel(green), channel(blue)};
    if (format.layout == dxwin::pixel_layout::palette8)
        return dxwin::nearest_palette_index(format.palette, colour);
    return static_cast<int>(dxwin::encode_colour(format.layout, colour));
}

int SaveScreenAsBmp(int left, int top, int right, int bottom, const char* file_name)
{
    if (file_name == nullptr || !dxwin::wait_while_inactive()) return -1;
    const dxwin::surface* target = dxwin::draw_target();
    if (target == nullptr) return -1;

    const dxwin::pixel_rect rect = dxwin::clamp_to_surface(*target, {left, top, right, bottom});
    if (dxwin::is_empty(rect)) return -1;
    const dxwin::stage_timer timing(dxwin::start_stage::save);
    try {
        return dxwin::write_file_replacing(file_name, dxwin::encode_bmp(*target, rect)) ? 0 : -1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

}  // namespace dxlib
