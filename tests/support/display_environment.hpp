// A GoogleTest environment for the test programs that open windows: with no display fit for them it
// ends the program with a plain word before any case runs, in place of a failed start in each one.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/display.hpp"

class display_environment : public testing::Environment {
public:
    explicit display_environment(int bits_per_pixel = 0, const char* how_to_get_it = test_run_display)
        : bits_per_pixel_(bits_per_pixel), how_to_get_it_(how_to_get_it)
    {
    }
    void SetUp() override { exit_unless_display(bits_per_pixel_, how_to_get_it_); }

private:
    int bits_per_pixel_;
    const char* how_to_get_it_;
};
