/*
 * Tests how a pad reading and held keys become pad input bits: stick directions come from the axis
 * signs, buttons from the button mask, and keyboard bits from a key_state_table fed key-down
 * messages. It also checks how a pad identifier splits into a joypad number and a keyboard flag.
 */
#include "platform/win32/input.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using dxwin::joypad_reading;
using dxwin::key_state_table;

// Each code's low seven bits are the scan code and 0x80 marks an extended key, so 0xD0 is sent as
// scan code 0x50 with the extended flag and a repeat count of 1.
dxwin::key_state_table keys_down(std::initializer_list<int> codes)
{
    key_state_table keys;
    for (int code : codes) {
        const int scan_code = code & 0x7F;
        const bool extended = (code & 0x80) != 0;
        keys.on_message(WM_KEYDOWN, 0, static_cast<LPARAM>((scan_code << 16) | (extended ? 1 << 24 : 0) | 1));
    }
    return keys;
}

TEST(input_joypad_bits, stick_directions_follow_the_sign_of_each_axis)
{
    struct stick_case {
        int x;
        int y;
        int expected;
    };
    const stick_case cases[] = {
        {0, 0, 0},           {0, 1000, 0x1},         {-1000, 0, 0x2},      {1000, 0, 0x4},
        {0, -1000, 0x8},     {-251, 251, 0x1 | 0x2}, {999, -1, 0x4 | 0x8}, {1, 1, 0x1 | 0x4},
        {-1, -1, 0x2 | 0x8},
    };
    for (const stick_case& stick : cases) {
        // Any nonzero axis sets its direction, so 1, 1 already gives down and right; the reading's
        // third value, the button mask, stays empty here.
        EXPECT_EQ(stick.expected, dxwin::joypad_bits({stick.x, stick.y, 0})) << stick.x << ", " << stick.y;
    }
}

TEST(input_joypad_bits, buttons_1_to_24_take_bits_0x10_upward_and_later_buttons_none)
{
    for (int number = 1; number <= 24; ++number) {
        const joypad_reading reading{0, 0, 1ul << (number - 1)};
        EXPECT_EQ(0x10 << (number - 1), dxwin::joypad_bits(reading)) << "button " << number;
    }
    // 0x00800303 holds buttons 1, 2, 9, 10 and 24, which land at 0x10, 0x20, 0x1000, 0x2000 and
    // 0x8000000.
    EXPECT_EQ(0x10 | 0x20 | 0x1000 | 0x2000 | 0x8000000, dxwin::joypad_bits({0, 0, 0x00800303ul}));
    // Buttons 25 to 32 have no bit, so they alone give 0.
    EXPECT_EQ(0, dxwin::joypad_bits({0, 0, 0xFF000000ul}));
    // All buttons fill 0x0FFFFFF0, and the stick adds left 0x2 and down 0x1.
    EXPECT_EQ(0x0FFFFFF0 | 0x2 | 0x1, dxwin::joypad_bits({-1000, 1000, 0xFFFFFFFFul}));
}

TEST(input_joypad_bits, each_stand_in_key_sets_its_bit)
{
    struct key_case {
        int code;
        int bit;
    };
    // Each direction has two keys, the numeric-pad scan code and its extended arrow twin, such as
    // 0x50 and 0xD0 for down.
    const key_case cases[] = {
        {0x50, 0x1},   {0xD0, 0x1},   {0x4B, 0x2},   {0xCB, 0x2},   {0x4D, 0x4},    {0xCD, 0x4},
        {0x48, 0x8},   {0xC8, 0x8},   {0x2C, 0x10},  {0x2D, 0x20},  {0x2E, 0x40},   {0x1E, 0x80},
        {0x1F, 0x100}, {0x20, 0x200}, {0x10, 0x400}, {0x11, 0x800}, {0x01, 0x1000}, {0x39, 0x2000},
    };
    for (const key_case& key : cases) {
        EXPECT_EQ(key.bit, dxwin::keyboard_bits(keys_down({key.code}))) << "key " << key.code;
    }
}

TEST(input_joypad_bits, other_keys_set_nothing_and_both_bits_of_a_pair_can_be_set)
{
    // Extended twins of stand-in keys (0x9C numeric Enter, 0xB8 right Alt...) and plain keys.
    EXPECT_EQ(0, dxwin::keyboard_bits(keys_down({0x02, 0x1C, 0x9C, 0x38, 0xB8, 0x81, 0xAC, 0xB9, 0x90})));
    // Opposite directions are not cancelled: left and right together set both bits.
    EXPECT_EQ(0x2 | 0x4, dxwin::keyboard_bits(keys_down({0xCB, 0xCD})));
    EXPECT_EQ(0x1 | 0x8, dxwin::keyboard_bits(keys_down({0x50, 0xC8})));
    EXPECT_EQ(0x3FFF, dxwin::keyboard_bits(keys_down({0xD0, 0xCB, 0xCD, 0xC8, 0x2C, 0x2D, 0x2E, 0x1E, 0x1F,
                                                      0x20, 0x10, 0x11, 0x01, 0x39})));
}

TEST(input_joypad_bits, pad_identifier_names_joypad_and_keyboard)
{
    struct identifier_case {
        int pad_id;
        bool valid;
        int joypad;
        bool with_keyboard;
    };
    // Identifiers 0 to 9 name a joypad alone, and 0x1000 to 0x1009 name the same joypad with the
    // keyboard; any other value is invalid and reads as joypad 0 without the keyboard.
    const identifier_case cases[] = {
        {0, true, 0, false},
        {1, true, 1, false},
        {9, true, 9, false},
        {0x1000, true, 0, true},
        {0x1001, true, 1, true},
        {0x1009, true, 9, true},
        {10, false, 0, false},
        {16, false, 0, false},
        {0x100A, false, 0, false},
        {0x1010, false, 0, false},
        {0x2001, false, 0, false},
        {-1, false, 0, false},
        {-0x7FFFFFFF - 1, false, 0, false},
    };
    for (const identifier_case& identifier : cases) {
        const dxwin::pad_request request = dxwin::read_pad_identifier(identifier.pad_id);
        EXPECT_EQ(identifier.valid, request.valid) << "identifier " << identifier.pad_id;
        EXPECT_EQ(identifier.joypad, request.joypad) << "identifier " << identifier.pad_id;
        EXPECT_EQ(identifier.with_keyboard, request.with_keyboard) << "identifier " << identifier.pad_id;
    }
}

}  // namespace
