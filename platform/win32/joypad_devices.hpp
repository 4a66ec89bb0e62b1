#pragma once
// The joypads that the system's joystick driver (winmm) knows of.
#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/win32/joypad_bits.hpp"

namespace dxwin {

struct joypad_device {
    UINT device_id = 0;
    unsigned long x_minimum = 0;
    unsigned long x_maximum = 0;
    unsigned long y_minimum = 0;
    unsigned long y_maximum = 0;
};

constexpr int max_joypads = 8;

// The devices that `probe` finds connected among ids 0 to device_count - 1, in id order, at most
// max_joypads of them: joypad 1 is the first.
std::vector<joypad_device> connected_joypads(UINT device_count,
                                             const std::function<std::optional<joypad_device>(UINT)>& probe);

// HID usage page 1 (generic desktop) with usage 4 (joystick), 5 (game pad) or 8 (multi-axis
// controller): the devices that the joystick driver reports.
bool is_game_controller(USHORT usage_page, USHORT usage);

// The joypads connected now, as winmm reports them. Its slots are probed only when the system
// lists a game controller at all: probing every empty slot costs tens of milliseconds.
std::vector<joypad_device> find_connected_joypads();

// The joypad's stick and buttons now; nothing when it can no longer be read (unplugged).
std::optional<joypad_reading> read_joypad(const joypad_device& device);

}  // namespace dxwin
