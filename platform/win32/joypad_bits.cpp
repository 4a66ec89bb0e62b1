#include "platform/win32/joypad_bits.hpp"

#include <array>

namespace dxwin {

namespace {

struct key_bit {
    int code;
    int bit;
};

constexpr int button_bit(int number)
{
    return pad_bit::first_button << (number - 1);
}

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
    {0x01, button_bit(9)},   // Escape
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
        static_cast<unsigned int>(pad_id) & ~static_cast<unsigned int>(keyboard_pad_flag);
    if (joypad > static_cast<unsigned int>(highest_joypad)) return {};
    return {true, static_cast<int>(joypad), (pad_id & keyboard_pad_flag) != 0};
}

}  // namespace dxwin
