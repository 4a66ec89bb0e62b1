// The game library's input queries. The keyboard and joypad queries wait while the window is
// inactive, as the drawing operations do; without a running library every query reads nothing
// (the joypads are known only between the library's start and end).
#include <windows.h>

#include "platform/dxlib.hpp"
#include "platform/win32/input_backend.hpp"
#include "platform/win32/joypad_bits.hpp"
#include "platform/win32/library.hpp"

namespace dxlib {

namespace {

constexpr int left_button = 0x1;
constexpr int right_button = 0x2;
constexpr int middle_button = 0x4;

// The physical buttons, wherever the cursor is: a button pressed over the window and released
// outside it must not read down for ever.
bool button_down(int virtual_key)
{
    return (GetAsyncKeyState(virtual_key) & 0x8000) != 0;
}

}  // namespace

int GetKeyStateTable(unsigned char* table)
{
    // A closed window has lost the focus for good: every key reads up.
    if (!dxwin::wait_while_inactive()) {
        dxwin::key_state_table{}.copy_to(table);
        return -1;
    }
    dxwin::current_keys().copy_to(table);
    return 0;
}

int GetJoypadCount()
{
    dxwin::wait_while_inactive();
    return dxwin::joypad_count();  // 0 when the library is not running
}

int GetPadInputBits(int pad_id)
{
    const bool window_open = dxwin::wait_while_inactive();
    const dxwin::pad_request request = dxwin::read_pad_identifier(pad_id);
    if (!request.valid) return 0;
    int bits = 0;
    if (const auto reading = dxwin::read_joypad_number(request.joypad)) bits |= dxwin::joypad_bits(*reading);
    if (request.with_keyboard && window_open) bits |= dxwin::keyboard_bits(dxwin::current_keys());
    return bits;
}

int GetPadAnalogInput(int* x, int* y, int pad_id)
{
    *x = 0;
    *y = 0;
    dxwin::wait_while_inactive();
    const dxwin::pad_request request = dxwin::read_pad_identifier(pad_id);
    if (!request.valid) return -1;
    if (const auto reading = dxwin::read_joypad_number(request.joypad)) {
        *x = reading->x;
        *y = reading->y;
    }
    return 0;
}

int GetMousePosition(int* x, int* y)
{
    *x = 0;
    *y = 0;
    const HWND window = dxwin::main_window();
    POINT cursor{};
    if (window == nullptr || !GetCursorPos(&cursor) || !ScreenToClient(window, &cursor)) return -1;
    *x = cursor.x;
    *y = cursor.y;
    return 0;
}

int GetMouseButtons()
{
    if (dxwin::main_window() == nullptr) return 0;
    int buttons = 0;
    if (button_down(VK_LBUTTON)) buttons |= left_button;
    if (button_down(VK_RBUTTON)) buttons |= right_button;
    if (button_down(VK_MBUTTON)) buttons |= middle_button;
    return buttons;
}

}  // namespace dxlib
