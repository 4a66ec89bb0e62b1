#include "platform/win32/input.hpp"

#include <gtest/gtest.h>

namespace {

using dxwin::scaled_axis;

struct axis_case {
    unsigned long position;
    unsigned long minimum;
    unsigned long maximum;
    int expected;
};

TEST(input_joypad_axes, scales_the_range_to_plus_minus_1000_with_a_quarter_dead_zone)
{
    const axis_case cases[] = {
        // The usual winmm range 0..65535 (centre 32767.5, a quarter of the half-travel 8191.875).
        {0, 0, 65535, -1000},
        {65535, 0, 65535, 1000},
        {32767, 0, 65535, 0},
        {32768, 0, 65535, 0},
        {32767 - 8191, 0, 65535, 0},  // just inside the dead zone
        {32768 + 8191, 0, 65535, 0},
        {32767 - 8193, 0, 65535, -250},  // just beyond it
        {32768 + 8193, 0, 65535, 250},
        {16384, 0, 65535, -499},
        {49151, 0, 65535, 499},
        // A range not starting at 0, centre 300, dead zone up to 50 from it.
        {100, 100, 500, -1000},
        {500, 100, 500, 1000},
        {250, 100, 500, 0},  // exactly at the edge of the dead zone
        {350, 100, 500, 0},
        {249, 100, 500, -255},
        {351, 100, 500, 255},
        // Beyond the stated range: the range's end.
        {0, 100, 500, -1000},
        {900, 100, 500, 1000},
        // No range at all.
        {7, 5, 5, 0},
        {7, 9, 5, 0},
    };
    for (const axis_case& axis : cases) {
        EXPECT_EQ(axis.expected, scaled_axis(axis.position, axis.minimum, axis.maximum))
            << "position " << axis.position << " in " << axis.minimum << ".." << axis.maximum;
    }
}

TEST(input_joypad_axes, the_full_32_bit_range_does_not_overflow)
{
    EXPECT_EQ(-1000, scaled_axis(0, 0, 0xFFFFFFFFul));
    EXPECT_EQ(1000, scaled_axis(0xFFFFFFFFul, 0, 0xFFFFFFFFul));
    EXPECT_EQ(0, scaled_axis(0x80000000ul, 0, 0xFFFFFFFFul));
}

TEST(input_joypad_axes, is_symmetric_about_the_centre)
{
    for (unsigned long distance = 0; distance <= 32767; distance += 97) {
        EXPECT_EQ(-scaled_axis(32767 - distance, 0, 65535), scaled_axis(32768 + distance, 0, 65535))
            << "distance " << distance;
    }
}

}  // namespace
