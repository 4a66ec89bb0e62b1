#include "platform/win32/input.hpp"

#include <mmsystem.h>

#include <algorithm>
#include <cstdint>

#include "platform/win32/library.hpp"
#include "platform/win32/stage_clock.hpp"

namespace dxwin {
namespace {

// --- the key table ---

// NumLock and Pause share this scan code, and Windows marks them the other way round from the
// table: NumLock's messages as extended, Pause's as not.
constexpr int numlock_pause_scan_code = 0x45;

// The table index that a key message's lParam names: the scan code (bits 16-23), plus 0x80 when
// the extended flag (bit 24) is set, the other way round for numlock_pause_scan_code.
int key_code_from_lparam(LPARAM lparam)
{
    const auto bits = static_cast<unsigned long long>(lparam);
    const int scan_code = static_cast<int>((bits >> 16) & 0xFF);
    bool extended = ((bits >> 24) & 1) != 0;
    if (scan_code == numlock_pause_scan_code) extended = !extended;
    return scan_code | (extended ? 0x80 : 0);
}

}  // namespace

void key_state_table::on_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            down_[key_code_from_lparam(lparam)] = 1;
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            down_[key_code_from_lparam(lparam)] = 0;
            break;
        case WM_KILLFOCUS:
            clear();
            break;
        case WM_ACTIVATEAPP:
            if (wparam == FALSE) clear();
            break;
        default:
            break;
    }
}

void key_state_table::copy_to(unsigned char* table) const
{
    std::copy(down_.begin(), down_.end(), table);
}

// --- joypad axes ---

namespace {

constexpr int axis_full_scale = 1000;

}  // namespace

int scaled_axis(unsigned long position, unsigned long minimum, unsigned long maximum)
{
    if (maximum <= minimum) return 0;
    const std::int64_t travel = static_cast<std::int64_t>(maximum) - static_cast<std::int64_t>(minimum);
    // Twice the distance from the centre, so that an odd range's half-way point stays exact.
    const std::int64_t offset = 2 * static_cast<std::int64_t>(position) - static_cast<std::int64_t>(minimum) -
                                static_cast<std::int64_t>(maximum);
    // |offset| / travel is the distance from the centre as a share of half the travel.
    const std::int64_t magnitude = offset < 0 ? -offset : offset;
    if (4 * magnitude <= travel) return 0;
    const std::int64_t scaled = offset * axis_full_scale / travel;
    return static_cast<int>(std::clamp<std::int64_t>(scaled, -axis_full_scale, axis_full_scale));
}

// --- joypad bits ---

namespace {

namespace pad_bit {
constexpr int down = 0x1;
constexpr int left = 0x2;
constexpr int right = 0x4;
constexpr int up = 0x8;
constexpr int first_button = 0x10;  // button n is first_button << (n - 1)
}  // namespace pad_bit

constexpr int pad_button_count = 24;
constexpr int highest_joypad = 9;

constexpr int button_bit(int number)
{
    return pad_bit::first_button << (number - 1);
}

struct key_bit {
    int code;
    int bit;
};

constexpr std::array<key_bit, 18> keyboard_pad_keys = {{
    {0x50, pad_bit::down},   // numeric pad 2
    {0xD0, pad_bit::down},   // Down arrow
    {0x4B, pad_bit::left},   // numeric pad 4
    {0xCB, pad_bit::left},   // Left arrow
    {0x4D, pad_bit::right},  // numeric pad 6
    {0xCD, pad_bit::right},  // Right arrow
    {0x48, pad_bit::up},     // numeric pad 8
    {0xC8, pad_bit::up},     // Up arrow
    {0x2C, button_bit(1)},   // Z
    {0x2D, button_bit(2)},   // X
    {0x2E, button_bit(3)},   // C
    {0x1E, button_bit(4)},   // A
    {0x1F, button_bit(5)},   // S
    {0x20, button_bit(6)},   // D
    {0x10, button_bit(7)},   // Q
    {0x11, button_bit(8)},   // W
    {dxlib::key_escape, button_bit(9)},
    {0x39, button_bit(10)},  // Space
}};

}  // namespace

int joypad_bits(const joypad_reading& reading)
{
    int bits = 0;
    if (reading.y > 0) bits |= pad_bit::down;
    if (reading.x < 0) bits |= pad_bit::left;
    if (reading.x > 0) bits |= pad_bit::right;
    if (reading.y < 0) bits |= pad_bit::up;
    for (int number = 1; number <= pad_button_count; ++number) {
        if ((reading.buttons >> (number - 1)) & 1) bits |= button_bit(number);
    }
    return bits;
}

int keyboard_bits(const key_state_table& keys)
{
    int bits = 0;
    for (const key_bit& key : keyboard_pad_keys) {
        if (keys.is_down(key.code)) bits |= key.bit;
    }
    return bits;
}

pad_request read_pad_identifier(int pad_id)
{
    // Unsigned, so that a negative identifier counts as a joypad part far above 9.
    const unsigned int joypad =
        static_cast<unsigned int>(pad_id) & ~static_cast<unsigned int>(dxlib::pad_with_keyboard);
    if (joypad > static_cast<unsigned int>(highest_joypad)) return {};
    return {true, static_cast<int>(joypad), (pad_id & dxlib::pad_with_keyboard) != 0};
}

// --- joypad devices ---

namespace {

constexpr std::size_t joypad_device_limit = 8;

std::optional<JOYINFOEX> joypad_position(UINT device_id)
{
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
    if (joyGetPosEx(device_id, &info) != JOYERR_NOERROR) return std::nullopt;
    return info;
}

// A device counts as connected when it answers both for its position and for its capabilities.
std::optional<joypad_device> probe_device(UINT device_id)
{
    if (!joypad_position(device_id)) return std::nullopt;
    JOYCAPSA caps{};
    if (joyGetDevCapsA(device_id, &caps, sizeof caps) != JOYERR_NOERROR) return std::nullopt;
    return joypad_device{device_id, caps.wXmin, caps.wXmax, caps.wYmin, caps.wYmax};
}

constexpr UINT raw_input_error = static_cast<UINT>(-1);

// True also when the list cannot be read, so that the slots are then probed as before.
bool game_controller_listed()
{
    UINT count = 0;
    if (GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)) == raw_input_error) return true;
    if (count == 0) return false;
    std::vector<RAWINPUTDEVICELIST> devices(count);
    const UINT listed = GetRawInputDeviceList(devices.data(), &count, sizeof(RAWINPUTDEVICELIST));
    if (listed == raw_input_error) return true;
    for (UINT index = 0; index < listed; ++index) {
        if (devices[index].dwType != RIM_TYPEHID) continue;
        RID_DEVICE_INFO info{};
        info.cbSize = sizeof info;
        UINT size = sizeof info;
        if (GetRawInputDeviceInfoA(devices[index].hDevice, RIDI_DEVICEINFO, &info, &size) ==
            raw_input_error) {
            return true;
        }
        if (is_game_controller(info.hid.usUsagePage, info.hid.usUsage)) return true;
    }
    return false;
}

// The joypads connected now, as winmm reports them. Its slots are probed only when the system
// lists a game controller at all: probing every empty slot costs tens of milliseconds.
std::vector<joypad_device> find_connected_joypads()
{
    if (!game_controller_listed()) return {};
    return connected_joypads(joyGetNumDevs(), probe_device);
}

// The joypad's stick and buttons now; nothing when it can no longer be read (unplugged).
std::optional<joypad_reading> read_joypad(const joypad_device& device)
{
    const std::optional<JOYINFOEX> info = joypad_position(device.device_id);
    if (!info) return std::nullopt;
    joypad_reading reading;
    reading.x = scaled_axis(info->dwXpos, device.x_minimum, device.x_maximum);
    reading.y = scaled_axis(info->dwYpos, device.y_minimum, device.y_maximum);
    reading.buttons = info->dwButtons;
    return reading;
}

// How many joypads were found at the start (0 when the library is not running).
int joypad_count()
{
    const input_devices* input = running_input();
    return input != nullptr ? static_cast<int>(input->joypads.size()) : 0;
}

// Joypad 1 to joypad_count() now; nothing for any other number or a joypad that no longer answers.
std::optional<joypad_reading> read_joypad_number(int number)
{
    if (number < 1 || number > joypad_count()) return std::nullopt;
    return read_joypad(running_input()->joypads[static_cast<std::size_t>(number - 1)]);
}

}  // namespace

bool is_game_controller(USHORT usage_page, USHORT usage)
{
    constexpr USHORT generic_desktop = 1;
    return usage_page == generic_desktop && (usage == 4 || usage == 5 || usage == 8);
}

std::vector<joypad_device> connected_joypads(UINT device_count,
                                             const std::function<std::optional<joypad_device>(UINT)>& probe)
{
    std::vector<joypad_device> found;
    for (UINT id = 0; id < device_count && found.size() < joypad_device_limit; ++id) {
        if (std::optional<joypad_device> device = probe(id)) found.push_back(*device);
    }
    return found;
}

// --- the running library's input ---

input_devices::input_devices()
{
    const stage_timer timing(start_stage::joypad_discovery);
    joypads = find_connected_joypads();
}

void on_window_message(HWND, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Messages before the start has ended, or after the end has begun, reach no key table: the
    // keys of a library that is not running read up.
    if (input_devices* input = running_input()) input->keys.on_message(message, wparam, lparam);
}

}  // namespace dxwin

// --- the game library's input operations ---
// The keyboard and joypad queries wait while the window is inactive, as the drawing operations
// do; without a running library every query reads nothing (the joypads are known only between
// the library's start and end).

namespace {

// The physical buttons, wherever the cursor is: a button pressed over the window and released
// outside it must not read down for ever.
bool button_down(int virtual_key)
{
    return (GetAsyncKeyState(virtual_key) & 0x8000) != 0;
}

}  // namespace

namespace dxlib {

int GetKeyStateTable(unsigned char* table)
{
    // A closed window has lost the focus for good: every key reads up.
    if (!dxwin::wait_while_inactive()) {
        dxwin::key_state_table{}.copy_to(table);
        return -1;
    }
    dxwin::running_input()->keys.copy_to(table);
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
    if (request.with_keyboard && window_open) bits |= dxwin::keyboard_bits(dxwin::running_input()->keys);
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
    if (button_down(VK_LBUTTON)) buttons |= mouse_button_left;
    if (button_down(VK_RBUTTON)) buttons |= mouse_button_right;
    if (button_down(VK_MBUTTON)) buttons |= mouse_button_middle;
    return buttons;
}

}  // namespace dxlib
