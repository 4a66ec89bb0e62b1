/*
 * Tests key_state_table, which turns keyboard messages into a 256-entry table. The scan code picks
 * the entry and the extended flag adds 0x80, with NumLock and Pause the other way round. Key-down
 * sets the entry to 1 and key-up clears it, and losing the focus or the activation clears every
 * entry.
 */
#include "platform/win32/input.hpp"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

using dxwin::key_state_table;

// lParam of a key message: scan code in bits 16-23, extended flag in bit 24; a key-up also has
// the previous-state and transition bits (30, 31) set.
LPARAM key_down_lparam(int scan_code, bool extended)
{
    return static_cast<LPARAM>(0x00000001u | (static_cast<unsigned>(scan_code) << 16) |
                               (extended ? 1u << 24 : 0u));
}

LPARAM key_up_lparam(int scan_code, bool extended)
{
    return key_down_lparam(scan_code, extended) | static_cast<LPARAM>(0xC0000000u);
}

std::array<unsigned char, dxlib::key_table_size> entries(const key_state_table& table)
{
    std::array<unsigned char, dxlib::key_table_size> copy;
    // 0xAA fills the copy so that an entry copy_to leaves unwritten reads as neither 0 nor 1.
    copy.fill(0xAA);
    table.copy_to(copy.data());
    return copy;
}

int down_count(const key_state_table& table)
{
    int count = 0;
    // With each held key read as 1, the sum is the number of keys down.
    for (unsigned char entry : entries(table)) count += entry;
    return count;
}

struct key_case {
    const char* name;
    int scan_code;
    bool extended;
    int code;
};

// gtest prints a case by its name instead of its raw bytes.
void PrintTo(const key_case& key, std::ostream* out)
{
    *out << key.name;
}

class key_codes : public testing::TestWithParam<key_case> {};

TEST_P(key_codes, key_down_marks_exactly_its_entry_and_key_up_releases_it)
{
    const key_case& key = GetParam();
    key_state_table table;
    table.on_message(WM_KEYDOWN, 0, key_down_lparam(key.scan_code, key.extended));

    const auto down = entries(table);
    for (int code = 0; code < dxlib::key_table_size; ++code) {
        // Only the key's own entry may read 1; all other entries must read 0.
        EXPECT_EQ(code == key.code ? 1 : 0, down[static_cast<std::size_t>(code)]) << "entry " << code;
    }

    table.on_message(WM_KEYUP, 0, key_up_lparam(key.scan_code, key.extended));
    EXPECT_EQ(0, down_count(table));
}

// A plain key's entry is its scan code and an extended key's entry adds 0x80: down arrow 0x50
// becomes 0xD0, and right control 0x1D becomes 0x9D.
INSTANTIATE_TEST_SUITE_P(
    input, key_codes,
    testing::Values(key_case{"escape", 0x01, false, 0x01}, key_case{"down_arrow", 0x50, true, 0xD0},
                    key_case{"numeric_pad_2", 0x50, false, 0x50}, key_case{"left_arrow", 0x4B, true, 0xCB},
                    key_case{"right_control", 0x1D, true, 0x9D}, key_case{"left_control", 0x1D, false, 0x1D},
                    key_case{"space", 0x39, false, 0x39}, key_case{"high_scan_code", 0xF1, false, 0xF1},
                    // Windows marks NumLock's messages as extended and Pause's as not.
                    key_case{"num_lock", 0x45, true, 0x45}, key_case{"pause", 0x45, false, 0xC5}),
    [](const testing::TestParamInfo<key_case>& info) { return info.param.name; });

TEST(input_key_table, system_key_messages_count_as_key_messages)
{
    key_state_table table;
    table.on_message(WM_SYSKEYDOWN, 0, key_down_lparam(0x38, false));  // Alt
    EXPECT_TRUE(table.is_down(0x38));
    table.on_message(WM_SYSKEYUP, 0, key_up_lparam(0x38, false));
    EXPECT_FALSE(table.is_down(0x38));
}

TEST(input_key_table, keys_stay_down_until_their_own_key_up)
{
    key_state_table table;
    table.on_message(WM_KEYDOWN, 0, key_down_lparam(0x4B, true));  // Left arrow
    table.on_message(WM_KEYDOWN, 0, key_down_lparam(0x4D, true));  // Right arrow
    // Bit 30 marks an auto-repeat; the repeated key-down leaves the arrow counted once.
    table.on_message(WM_KEYDOWN, 0, key_down_lparam(0x4B, true) | static_cast<LPARAM>(1u << 30));  // repeat
    // A key-up without the extended flag releases entry 0x4B, not the arrow at 0xCB, so both
    // arrows stay down.
    table.on_message(WM_KEYUP, 0, key_up_lparam(0x4B, false));  // numeric pad 4, not the arrow

    EXPECT_TRUE(table.is_down(0xCB));
    EXPECT_TRUE(table.is_down(0xCD));
    EXPECT_EQ(2, down_count(table));
}

TEST(input_key_table, other_messages_change_nothing)
{
    key_state_table table;
    table.on_message(WM_KEYDOWN, 0, key_down_lparam(0x01, false));
    // WM_CHAR carries key-up lParam bits yet must not release Escape, and WM_ACTIVATEAPP with TRUE
    // is an activation, which leaves keys held.
    table.on_message(WM_CHAR, 0x1B, key_up_lparam(0x01, false));
    table.on_message(WM_ACTIVATEAPP, TRUE, 0);
    table.on_message(WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(table.is_down(0x01));
    EXPECT_EQ(1, down_count(table));
}

TEST(input_key_table, losing_the_focus_or_the_activation_lets_every_key_read_up)
{
    for (const UINT message : {static_cast<UINT>(WM_KILLFOCUS), static_cast<UINT>(WM_ACTIVATEAPP)}) {
        key_state_table table;
        table.on_message(WM_KEYDOWN, 0, key_down_lparam(0x01, false));
        table.on_message(WM_KEYDOWN, 0, key_down_lparam(0x50, true));
        // Both messages are sent with wParam 0, which for WM_ACTIVATEAPP means deactivation.
        table.on_message(message, 0, 0);
        EXPECT_EQ(0, down_count(table)) << "message " << message;
    }
}

TEST(input_key_table, all_256_entries_are_reachable_and_none_beyond)
{
    key_state_table table;
    for (int scan_code = 0; scan_code < 0x80; ++scan_code) {
        // Scan codes 0 to 0x7F, each sent extended and plain, cover entries 0 to 0xFF once each.
        table.on_message(WM_KEYDOWN, 0, key_down_lparam(scan_code, true));
        table.on_message(WM_KEYDOWN, 0, key_down_lparam(scan_code, false));
    }
    EXPECT_EQ(256, down_count(table));
    // Indexes just outside 0 to 255 read as up.
    EXPECT_FALSE(table.is_down(-1));
    EXPECT_FALSE(table.is_down(256));
}

}  // namespace
