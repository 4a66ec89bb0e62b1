/*
 * Holds the library's input in one function-local state: the key table that window messages mark
 * and the joypads found at the start. start_input clears the keys and discovers the joypads once;
 * stop_input empties both, so afterwards every joypad number reads nothing.
 */
#include "platform/win32/input_backend.hpp"

#include <vector>

#include "platform/win32/joypad_devices.hpp"
#include "platform/win32/library.hpp"

namespace dxwin {

namespace {

struct input_devices {
    key_state_table keys;
    std::vector<joypad_device> joypads;
};

input_devices& devices()
{
    // Made on first use, so queries before start_input find no keys down and no joypads.
    static input_devices state;
    return state;
}

}  // namespace

const key_state_table& current_keys()
{
    return devices().keys;
}

int joypad_count()
{
    return static_cast<int>(devices().joypads.size());
}

std::optional<joypad_reading> read_joypad_number(int number)
{
    if (number < 1 || number > joypad_count()) return std::nullopt;
    // Joypad n is the device at index n - 1; joypad 1 is joypads[0].
    return read_joypad(devices().joypads[static_cast<std::size_t>(number - 1)]);
}

void start_input()
{
    // on_window_message marks keys whether or not the library runs, so clearing here drops keys
    // marked before the start.
    devices().keys.clear();
    // Found once: the count stays as it was at the start for the rest of the run.
    const stage_timer timing(start_stage::joypad_discovery);
    devices().joypads = find_connected_joypads();
}

void stop_input()
{
    devices().keys.clear();
    devices().joypads.clear();
}

void on_window_message(HWND, UINT message, WPARAM wparam, LPARAM lparam)
{
    devices().keys.on_message(message, wparam, lparam);
}

}  // namespace dxwin
