#pragma once
// The digital state of a joypad request: direction and button bits, from a joypad and from the
// keyboard keys that stand in for them.
#include "platform/win32/key_state_table.hpp"

namespace dxwin {

namespace pad_bit {
constexpr int down = 0x1;
constexpr int left = 0x2;
constexpr int right = 0x4;
constexpr int up = 0x8;
constexpr int first_button = 0x10;  // button n is first_button << (n - 1)
}  // namespace pad_bit

constexpr int pad_button_count = 24;

// One reading of a joypad: the stick as scaled_axis gives it (y grows downward) and the buttons,
// bit n - 1 for button n.
struct joypad_reading {
    int x = 0;
    int y = 0;
    unsigned long buttons = 0;
};

// Directions from the stick's sign, so a stick at rest sets none and a joypad sets at most one
// bit of each pair; buttons 1 to 24.
int joypad_bits(const joypad_reading& reading);

// The keys that stand in for a joypad: numeric pad and arrows for the directions, Z X C A S D Q W
// Escape Space for buttons 1 to 10. Unlike a stick, the keys can set both bits of a pair.
int keyboard_bits(const key_state_table& keys);

// What a joypad identifier asks for: joypad 1 to 9 (0: none) and whether the keyboard is added.
struct pad_request {
    bool valid = false;  // false: a joypad part above 9, which reads nothing at all
    int joypad = 0;
    bool with_keyboard = false;
};

constexpr int keyboard_pad_flag = 0x1000;
constexpr int highest_joypad = 9;

pad_request read_pad_identifier(int pad_id);

}  // namespace dxwin
