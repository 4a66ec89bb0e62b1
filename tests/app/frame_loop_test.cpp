// The frame loop: the order of a frame's calls, the glyph grid, the ways out and the one save.
#include "app/frame_loop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>

#include "tests/app/run_support.hpp"

namespace {

using names = std::vector<std::string>;

// Another key down beside Escape in the frame that ends the loop.
constexpr int key_space = 0x39;

// Builds one frame's expected calls. Its input refresh is seven reads, and its draws appear as one
// entry marked x93. Its save of sheet.bmp covers 800 by 600.
names described_frame(bool refresh, bool save)
{
    names frame{"PumpMessages"};
    if (refresh) {
        frame.insert(frame.end(),
                     {"GetJoypadCount", "GetPadInputBits 4097", "GetMousePosition", "GetMouseButtons",
                      "GetMouseButtons", "GetMouseButtons", "GetKeyStateTable"});
    }
    // 93 glyphs: the codes '!' (0x21) through '}' (0x7D), one draw each.
    frame.insert(frame.end(), {"ClearDrawTarget", "DrawStringDefaultFont x93", "Sleep 30"});
    if (save) {
        frame.insert(frame.end(), {"GetScreenSizeAndDepth",
                                   "SaveScreenAsBmp 0 0 800 600 [" + fake::hex("sheet.bmp") + "]"});
    }
    frame.push_back("PresentBackBuffer");
    return frame;
}

TEST(frame_loop, first_frames_make_their_calls_in_order)
{
    const scratch_folder folder;
    script_run_to_frame_loop(folder);
    // The last scripted dialog now chooses sheet.bmp, which becomes the save path; the 800 by 600
    // screen sets the saved rectangle.
    fake::scripted().dialogs.back() = fake::choose("sheet.bmp");
    fake::scripted().screen_width = 800;
    fake::scripted().screen_height = 600;
    // The third pump reports the window closed: two full frames, then that pump, a clear and the
    // library end.
    fake::scripted().window_closed_from_pump = 3;

    EXPECT_EQ(0, run_tool());

    names expected;
    // Only the first frame saves; the second refreshes and draws but skips the save.
    for (const names& part : {described_frame(true, true), described_frame(true, false),
                              names{"PumpMessages", "ClearDrawTarget", "EndLibrary"}}) {
        expected.insert(expected.end(), part.begin(), part.end());
    }
    names all = described_calls();
    // Calls before the first pump belong to start-up and font set-up and are left out of the
    // comparison.
    auto first = all.begin();
    while (first != all.end() && *first != "PumpMessages") ++first;
    EXPECT_EQ(expected, names(first, all.end()));
}

struct glyph_place {
    char code;
    int x;
    int y;
};

struct grid_case {
    const char* label;
    int size;
    std::size_t drawn;
    std::vector<glyph_place> places;
};

class glyph_grid : public testing::TestWithParam<grid_case> {};

// One frame drawn, then the window closes.
TEST_P(glyph_grid, puts_each_drawn_glyph_in_its_cell)
{
    // A context that was never started is enough: the loop is driven by the scripted pump and the
    // draw calls are only recorded.
    fake::scripted().window_closed_from_pump = 2;
    app_context context;

    // The cell size comes from the case and every draw must pass on the colour 0x00ABCDEF.
    run_frame_loop(context, "sheet.bmp", GetParam().size, 0x00ABCDEF);

    const std::vector<fake::call> draws = fake::calls_named("DrawStringDefaultFont");
    ASSERT_EQ(GetParam().drawn, draws.size());
    for (const glyph_place& place : GetParam().places) {
        const auto found = std::find_if(draws.begin(), draws.end(), [&](const fake::call& draw) {
            return draw.text == std::string(1, place.code);
        });
        ASSERT_NE(draws.end(), found) << place.code;
        EXPECT_EQ(place.x, found->numbers.at(0)) << place.code;
        EXPECT_EQ(place.y, found->numbers.at(1)) << place.code;
    }
    // Draws must come in code order from '!', each with the given colour and a final 0.
    char expected_code = '!';
    for (const fake::call& draw : draws) {
        EXPECT_EQ(std::string(1, expected_code++), draw.text);
        EXPECT_EQ(0x00ABCDEF, draw.numbers.at(2));
        EXPECT_EQ(0, draw.numbers.at(3));
    }
}

// With size 16 a row holds 32 glyphs: '@', the 32nd, is at x 496 = 31 × 16 and 'A' starts the next
// row at y 16. With 512 each glyph has its own row, so '}' (index 92) lands at y 92 × 512 = 47104.
// With 513 and -1 the first glyph already sits a row down, at y 513 and y -1. With -100000000 the
// 21st glyph '5' reaches y -2100000000; a 22nd row at -2200000000 would pass INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    frame_loop, glyph_grid,
    testing::Values(
        grid_case{"size_16",
                  16,
                  93,
                  {{'!', 0, 0}, {'@', 496, 0}, {'A', 0, 16}, {'`', 496, 16}, {'a', 0, 32}, {'}', 448, 32}}},
        grid_case{"size_48",
                  48,
                  93,
                  {{'!', 0, 0}, {'*', 432, 0}, {'+', 0, 48}, {'{', 0, 432}, {'|', 48, 432}, {'}', 96, 432}}},
        // Rows below the screen are drawn too, the one at y = 480 among them: clipping is the library's.
        grid_case{"size_60", 60, 93, {{'`', 420, 420}, {'a', 0, 480}, {'}', 240, 660}}},
        grid_case{"size_512", 512, 93, {{'!', 0, 0}, {'"', 0, 512}, {'}', 0, 47104}}},
        grid_case{"size_513", 513, 93, {{'!', 0, 513}, {'}', 0, 47709}}},
        grid_case{"size_minus_1", -1, 93, {{'!', 0, -1}, {'"', 0, -2}, {'}', 0, -93}}},
        // Rows beyond the int range are never drawn, wherever they would wrap to.
        grid_case{"size_int_max", INT_MAX, 1, {{'!', 0, INT_MAX}}},
        grid_case{"size_int_min", INT_MIN, 1, {{'!', 0, INT_MIN}}},
        grid_case{"size_minus_100_million", -100000000, 21, {{'!', 0, -100000000}, {'5', 0, -2100000000}}}),
    [](const auto& info) { return std::string(info.param.label); });

// Escape is down from the first refresh: the loop leaves after that refresh and a clear, before
// any draw or save.
TEST(frame_loop, escape_down_at_the_start_leaves_before_anything_is_drawn_or_saved)
{
    const scratch_folder folder;
    script_run_to_frame_loop(folder);
    fake::scripted().keys_down = {{dxlib::key_escape}};

    EXPECT_EQ(0, run_tool());

    const names all = described_calls();
    EXPECT_EQ((names{"GetMouseButtons", "GetKeyStateTable", "ClearDrawTarget", "EndLibrary"}),
              names(all.end() - 4, all.end()));
    EXPECT_TRUE(fake::calls_named("DrawStringDefaultFont").empty());
    EXPECT_TRUE(fake::calls_named("SaveScreenAsBmp").empty());
}

TEST(frame_loop, escape_ends_the_loop_in_the_frame_that_sees_it)
{
    const scratch_folder folder;
    script_run_to_frame_loop(folder);
    // The third key list holds Escape together with space; the loop still leaves in that third
    // frame, after two presented frames.
    fake::scripted().keys_down = {{}, {}, {dxlib::key_escape, key_space}};

    EXPECT_EQ(0, run_tool());

    EXPECT_EQ(3u, fake::calls_named("PumpMessages").size());
    EXPECT_EQ(2u, fake::calls_named("PresentBackBuffer").size());
    const names all = fake::call_names();
    EXPECT_EQ((names{"GetKeyStateTable", "ClearDrawTarget", "EndLibrary"}), names(all.end() - 3, all.end()));
}

TEST(frame_loop, window_closed_leaves_after_the_clear_without_refreshing_or_consulting_the_keys)
{
    const scratch_folder folder;
    script_run_to_frame_loop(folder);
    // The first pump already reports the window closed, so the scripted Escape is never read and
    // the clear follows the pump directly.
    fake::scripted().window_closed_from_pump = 1;
    fake::scripted().keys_down = {{dxlib::key_escape}};

    EXPECT_EQ(0, run_tool());

    EXPECT_EQ((names{"ClearDrawTarget", "EndLibrary"}), names_after("PumpMessages"));
}

struct retry_answer_case {
    const char* label;
    int answer;
};

void PrintTo(const retry_answer_case& c, std::ostream* out)
{
    *out << c.label;
}

class retry_answer : public testing::TestWithParam<retry_answer_case> {};

// Any answer but No goes on: Yes, and 0 from a box that could not be shown.
TEST_P(retry_answer, other_than_no_retries_next_frame_until_the_save_succeeds)
{
    const scratch_folder folder;
    script_run_to_frame_loop(folder);
    // The first two saves fail and the third succeeds. Each failure asks the retry question, and
    // these two answers are consumed after the answer to the first box.
    fake::scripted().save_results = {-1, -1, 0};
    const int answer = GetParam().answer;
    fake::scripted().message_box_answers.insert(fake::scripted().message_box_answers.end(), {answer, answer});
    // Frames 1 to 3 save and fail, fail, then succeed. Frames 4 and 5 only draw. The sixth pump
    // reports the window closed, so five frames present.
    fake::scripted().window_closed_from_pump = 6;

    EXPECT_EQ(0, run_tool());

    EXPECT_EQ(3u, fake::calls_named("SaveScreenAsBmp").size());
    ASSERT_EQ(3u, fake::recorded().boxes.size());  // the blank question, then two retries
    for (std::size_t retry = 1; retry < 3; ++retry) {
        const fake::message_box_record& box = fake::recorded().boxes[retry];
        EXPECT_EQ(nullptr, box.owner);
        EXPECT_EQ(text_bytes::retry_question, fake::hex(box.text));
        EXPECT_EQ("48 4f 47 45", fake::hex(box.caption));  // "HOGE"
        EXPECT_EQ(static_cast<UINT>(MB_YESNO), box.type);
    }
    EXPECT_EQ(5u, fake::calls_named("PresentBackBuffer").size());
}

INSTANTIATE_TEST_SUITE_P(frame_loop, retry_answer,
                         testing::Values(retry_answer_case{"yes", IDYES}, retry_answer_case{"box_failed", 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(frame_loop, failed_save_then_no_leaves_at_once_without_presenting)
{
    const scratch_folder folder;
    script_run_to_frame_loop(folder);
    // One failed save and the answer No.
    fake::scripted().save_results = {-1};
    fake::scripted().message_box_answers.push_back(IDNO);

    EXPECT_EQ(0, run_tool());

    // After No the loop ends straight after the box, skipping that frame's present.
    EXPECT_EQ((names{"MessageBoxA", "EndLibrary"}), names_after("SaveScreenAsBmp"));
    EXPECT_TRUE(fake::calls_named("PresentBackBuffer").empty());
}

TEST(frame_loop, saves_once_however_many_frames_follow)
{
    const scratch_folder folder;
    script_run_to_frame_loop(folder);
    // Nine frames run before the tenth pump closes the window. Each draws all 93 glyphs and
    // presents, but only the first saves, to sheet.bmp in the scratch folder.
    fake::scripted().window_closed_from_pump = 10;

    EXPECT_EQ(0, run_tool());

    ASSERT_EQ(1u, fake::calls_named("SaveScreenAsBmp").size());
    EXPECT_EQ(folder.path_of("sheet.bmp"), fake::calls_named("SaveScreenAsBmp")[0].text);
    EXPECT_EQ(9u, fake::calls_named("PresentBackBuffer").size());
    EXPECT_EQ(9u * 93u, fake::calls_named("DrawStringDefaultFont").size());
}

}  // namespace
