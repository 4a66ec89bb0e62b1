/*
 * Checks input_state::update against the scripted fake. It reads the joypad count, then the
 * keyboard pad as 0x1001, then each joypad's bits and stick, the mouse position, three button
 * queries and the key table, in that order. More than ten joypads throws before anything is
 * stored, and keypad_prev keeps the previous reading. input_state_holder hands out one shared
 * snapshot that is deleted only at program exit.
 */
#include "app/input_state.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/app/deletion_watch.hpp"
#include "tests/app/run_support.hpp"

namespace {

using names = std::vector<std::string>;

// Marks every joypad entry so a test sees which ones an update wrote.
void mark_joypad_entries(input_state& state)
{
    for (int i = 0; i < joypad_slot_count; ++i) {
        // -7777 is a marker no scripted reading supplies, so an entry still holding it was not
        // written.
        state.pad_state[i] = state.pad_x[i] = state.pad_y[i] = -7777;
    }
}

TEST(input_state, without_joypads_reads_keyboard_pad_mouse_and_keys_in_order)
{
    // pad_input_bits maps an identifier to its bits: 0x1001 answers 0x1008, and joypad 1 answers
    // 0x10, which must go unread when there are no joypads.
    fake::scripted().pad_input_bits = {{0x1001, 0x1008}, {1, 0x10}};
    fake::scripted().mouse_x = -5;
    fake::scripted().mouse_y = 900;
    fake::scripted().keys_down = {{0x01, 0xC8}};
    // A count of 0 and a count of -1 both skip the joypad reads, so every entry keeps its marker.
    for (const int count : {0, -1}) {
        input_state state;
        mark_joypad_entries(state);
        fake::scripted().joypad_count = count;

        state.update();

        EXPECT_EQ(0x1008, state.keypad_now);
        EXPECT_EQ(-5, state.mouse_x);
        EXPECT_EQ(900, state.mouse_y);
        EXPECT_EQ(1, state.keys[0x01]);
        EXPECT_EQ(1, state.keys[0xC8]);
        EXPECT_EQ(0, state.keys[0xD0]);
        for (int i = 0; i < joypad_slot_count; ++i) EXPECT_EQ(-7777, state.pad_state[i]) << count;
    }
    const names one_update{"GetJoypadCount",  "GetPadInputBits 4097", "GetMousePosition", "GetMouseButtons",
                           "GetMouseButtons", "GetMouseButtons",      "GetKeyStateTable"};
    names both = one_update;
    both.insert(both.end(), one_update.begin(), one_update.end());
    EXPECT_EQ(both, described_calls());
}

TEST(input_state, ten_joypads_are_read_with_their_identifiers_the_tenth_being_16)
{
    fake::scripted().joypad_count = 10;
    fake::scripted().pad_input_bits = {{1, 0x2}, {9, 0x10}, {16, 0x20}};
    fake::scripted().pad_sticks = {{1, {-1000, 0}}, {9, {0, 1000}}, {16, {5, 6}}};
    input_state state;
    mark_joypad_entries(state);

    state.update();

    names expected{"GetJoypadCount", "GetPadInputBits 4097"};
    // Joypads one to nine are asked by their own number and the tenth by 16; array slot 9 holds
    // the tenth.
    for (const int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 16}) {
        expected.push_back("GetPadInputBits " + std::to_string(id));
        expected.push_back("GetPadAnalogInput " + std::to_string(id));
    }
    expected.insert(expected.end(), {"GetMousePosition", "GetMouseButtons", "GetMouseButtons",
                                     "GetMouseButtons", "GetKeyStateTable"});
    EXPECT_EQ(expected, described_calls());
    EXPECT_EQ(0x2, state.pad_state[0]);
    EXPECT_EQ(-1000, state.pad_x[0]);
    EXPECT_EQ(0, state.pad_y[0]);
    EXPECT_EQ(0x10, state.pad_state[8]);
    EXPECT_EQ(1000, state.pad_y[8]);
    EXPECT_EQ(0x20, state.pad_state[9]);
    EXPECT_EQ(5, state.pad_x[9]);
    EXPECT_EQ(6, state.pad_y[9]);
    // Joypads 2 to 8 have nothing scripted and read as 0 instead of the marker, so each of the ten
    // was written.
    for (int i = 1; i < 8; ++i) EXPECT_EQ(0, state.pad_state[i]) << i;
}

TEST(input_state, eleven_joypads_throw_before_any_field_changes)
{
    input_state state;
    fake::scripted().pad_input_bits = {{0x1001, 0x4}};
    // Two updates set both keypad_now and keypad_prev to 0x4, so a change to either after the
    // throw would show.
    state.update();
    state.update();
    const input_state before = state;
    fake::scripted().joypad_count = 11;
    fake::scripted().pad_input_bits = {{0x1001, 0x8}};
    fake::scripted().keys_down = {{1}};
    fake::scripted().mouse_x = 3;

    try {
        state.update();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        // "Joypadの数が多すぎるようです。"
        EXPECT_EQ("4a 6f 79 70 61 64 82 cc 90 94 82 aa 91 bd 82 b7 82 ac 82 e9 82 e6 82 a4 82 c5 82 b7 81 42",
                  fake::hex(error.what()));
    }
    // The throw comes right after GetJoypadCount, before the pad, mouse and key reads.
    EXPECT_EQ("GetJoypadCount", fake::call_names().back());
    EXPECT_EQ(before.keypad_now, state.keypad_now);
    EXPECT_EQ(before.keypad_prev, state.keypad_prev);
    EXPECT_EQ(before.mouse_x, state.mouse_x);
    // Key 1 is scripted down but stays up because the key table was never read.
    EXPECT_EQ(0, state.keys[1]);
}

TEST(input_state, keypad_prev_holds_the_state_before_the_latest_update)
{
    input_state state;
    fake::scripted().pad_input_bits = {{0x1001, 0x1}};
    state.update();
    fake::scripted().pad_input_bits = {{0x1001, 0x6}};
    state.update();

    EXPECT_EQ(0x1, state.keypad_prev);
    EXPECT_EQ(0x6, state.keypad_now);
}

struct mouse_case {
    const char* label;
    int first, second, third;  // the answers of the three button queries
    unsigned char left, middle, right;
};

class mouse_buttons : public testing::TestWithParam<mouse_case> {};

// Left comes from the first query, middle from the second, right from the third.
TEST_P(mouse_buttons, each_button_comes_from_its_own_query)
{
    const mouse_case& answers = GetParam();
    // The state takes one bit from each answer: left 0x1 from the first, middle 0x4 from the
    // second, right 0x2 from the third.
    fake::scripted().mouse_buttons = {answers.first, answers.second, answers.third};
    input_state state;

    state.update();

    EXPECT_EQ(answers.left, state.mouse_left);
    EXPECT_EQ(answers.middle, state.mouse_middle);
    EXPECT_EQ(answers.right, state.mouse_right);
}

// In the last case the second query answers 0, so middle is up although the other two queries
// report every bit; each button depends only on its own query.
INSTANTIATE_TEST_SUITE_P(input_state, mouse_buttons,
                         testing::Values(mouse_case{"each_query_its_own_bit", 0x1, 0x4, 0x2, 1, 1, 1},
                                         mouse_case{"each_query_the_other_bits", 0x6, 0x3, 0x5, 0, 0, 0},
                                         mouse_case{"middle_alone", 0x0, 0x4, 0x0, 0, 1, 0},
                                         mouse_case{"middle_released_between_queries", 0x7, 0x0, 0x7, 1, 0,
                                                    1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(input_state_holder, gives_the_same_snapshot_every_time)
{
    input_state& first = input_state_holder::instance();
    EXPECT_EQ(&first, &input_state_holder::instance());
}

// The run ends the library before it returns, so a deletion after the return comes after the end.
TEST(input_state_holder, deletes_the_snapshot_once_at_exit_after_the_run_has_returned)
{
    // EXPECT_EXIT runs the block in a child process that ends through std::exit, so static
    // destruction runs there. stderr must be exactly the after-the-run report, which also means
    // the snapshot is deleted once.
    EXPECT_EXIT(
        {
            deletion_watch::watched = &input_state_holder::instance();
            const scratch_folder folder;
            script_run_to_frame_loop(folder);
            fake::scripted().window_closed_from_pump = 3;
            const int result = run_tool();
            deletion_watch::run_returned = true;
            const bool ended_and_refreshed = fake::calls_named("EndLibrary").size() == 1 &&
                                             fake::calls_named("GetKeyStateTable").size() == 2;
            std::exit(result == 0 && ended_and_refreshed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^snapshot deleted after the run\n$");
}

}  // namespace
