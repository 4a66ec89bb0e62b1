#pragma once
// The library's input: the key table kept from the window's messages, the joypads that the
// system's joystick driver (winmm) knows of, and the keyboard keys that stand in for a joypad.
// The pieces declared here, but for the running library's input at the end, are pure and tested on
// their own; the game library's input operations (platform/dxlib.hpp) are built from them.
#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dxlib.hpp"

namespace dxwin {

// --- the key table ---

// Which keys are down, by the keyboard's set-1 scan code with 0x80 added for the extended keys
// (the arrows and the keys above them, right Ctrl/Alt...).
class key_state_table {
public:
    // Key-down and key-up messages (system ones too) mark their key; losing the focus or the
    // application's activation lets every key read up, since the key-ups then go elsewhere.
    // NumLock reads at 0x45 and Pause at 0xC5, though Windows marks them the other way round.
    void on_message(UINT message, WPARAM wparam, LPARAM lparam);
    void clear() { down_.fill(0); }

    bool is_down(int code) const { return code >= 0 && code < dxlib::key_table_size && down_[code] != 0; }
    // Writes all dxlib::key_table_size entries, 1 for a key that is down, 0 otherwise.
    void copy_to(unsigned char* table) const;

private:
    std::array<unsigned char, dxlib::key_table_size> down_{};
};

// --- joypad axes and bits ---

// A joypad axis as the library reports it: -1000 at the axis's minimum, 1000 at its maximum, and
// 0 while it is no more than a quarter of the way from the centre to either end, so that a resting
// stick reads still. `position` as the device reports it, `minimum` and `maximum` from its
// capabilities. A position beyond the stated range reads as the range's end; a device with no
// range reads 0.
int scaled_axis(unsigned long position, unsigned long minimum, unsigned long maximum);

// One reading of a joypad: the stick as scaled_axis gives it (y grows downward) and the buttons,
// bit n - 1 for button n.
struct joypad_reading {
    int x = 0;
    int y = 0;
    unsigned long buttons = 0;
};

// The digital state of a joypad: down 0x1, left 0x2, right 0x4, up 0x8, button n 0x10 << (n - 1).
// Directions from the stick's sign, so a stick at rest sets none and a joypad sets at most one
// bit of each pair; buttons 1 to 24.
int joypad_bits(const joypad_reading& reading);

// The same bits from the keys that stand in for a joypad: numeric pad and arrows for the
// directions, Z X C A S D Q W Escape Space for buttons 1 to 10. Unlike a stick, the keys can set
// both bits of a pair.
int keyboard_bits(const key_state_table& keys);

// What a joypad identifier asks for: joypad 1 to 9 (0: none) and whether the keyboard is added
// (dxlib::pad_with_keyboard).
struct pad_request {
    bool valid = false;  // false: a joypad part above 9, which reads nothing at all
    int joypad = 0;
    bool with_keyboard = false;
};

pad_request read_pad_identifier(int pad_id);

// --- joypad devices ---

struct joypad_device {
    UINT device_id = 0;
    unsigned long x_minimum = 0;
    unsigned long x_maximum = 0;
    unsigned long y_minimum = 0;
    unsigned long y_maximum = 0;
};

// The devices that `probe` finds connected among ids 0 to device_count - 1, in id order, at most
// eight of them, the most the library reports: joypad 1 is the first.
std::vector<joypad_device> connected_joypads(UINT device_count,
                                             const std::function<std::optional<joypad_device>(UINT)>& probe);

// HID usage page 1 (generic desktop) with usage 4 (joystick), 5 (game pad) or 8 (multi-axis
// controller): the devices that the joystick driver reports.
bool is_game_controller(USHORT usage_page, USHORT usage);

// --- the running library's input ---

// The keys and joypads of the running library, made at its start once the window exists: no key
// down, and the joypads connected then, found once, so that the count stays as it was at the
// start for the rest of the run.
struct input_devices {
    input_devices();

    key_state_table keys;
    std::vector<joypad_device> joypads;
};

// Called by the window procedure for every message before its own handling.
void on_window_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace dxwin
