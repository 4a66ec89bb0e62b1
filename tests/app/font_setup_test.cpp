// Library start, white value and font set-up as the run performs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/app/run_support.hpp"

namespace {

using names = std::vector<std::string>;

// From the start of the library to the last font operation: eight calls in a row.
names start_and_font_calls()
{
    // Starts at the first "ChangeWindowMode 1" call; with no such call the result is empty.
    const names all = described_calls();
    auto first = all.begin();
    while (first != all.end() && *first != "ChangeWindowMode 1") ++first;
    // The min keeps the end within the record, so a run that stopped early gives a shorter list
    // and a plain mismatch instead of reading past the end.
    return {first, first + std::min<std::ptrdiff_t>(8, all.end() - first)};
}

// size, thickness and type are the numbers the run passes on after converting the text.
// second_glyph_x is the x of the second glyph drawn: the cell size for 24, 12 and 16, and 0 for
// -1, which stacks the glyphs in one column.
struct applied_case {
    const char* label;
    std::string text;
    int face_result;
    std::string face_name;
    long long size;
    long long thickness;
    long long type;
    long long second_glyph_x;
};

class applied_settings : public testing::TestWithParam<applied_case> {};

TEST_P(applied_settings, reach_the_library_converted_in_order_and_the_size_reaches_the_grid)
{
    const scratch_folder folder;
    // Scripts a run that reaches the frame loop with this settings text; a value of 2 for
    // window_closed_from_pump lets one frame be drawn before the window closes.
    script_run_to_frame_loop(folder, GetParam().text);
    fake::scripted().change_font_face_result = GetParam().face_result;
    fake::scripted().window_closed_from_pump = 2;

    EXPECT_EQ(0, run_tool());

    const applied_case& expected = GetParam();
    EXPECT_EQ((names{"ChangeWindowMode 1", "InitLibrary", "SetDrawTarget -2", "GetColorFromRgb 255 255 255",
                     "ChangeFontFace 1 [" + fake::hex(expected.face_name) + "]",
                     "SetFontSize " + std::to_string(expected.size),
                     "SetFontThickness " + std::to_string(expected.thickness),
                     "ChangeFontType " + std::to_string(expected.type)}),
              start_and_font_calls());
    // The second glyph's place shows the cell size the grid was given.
    const fake::call second_glyph = fake::calls_named("DrawStringDefaultFont").at(1);
    EXPECT_EQ(expected.second_glyph_x, second_glyph.numbers.at(0));
}

// The size is read as a signed leading number after blanks, so " +24px" gives 24 and "12abc" gives
// 12. Fields after the fourth are ignored. Face results of 1 and -2 still count as applied.
INSTANTIATE_TEST_SUITE_P(
    font_setup, applied_settings,
    testing::Values(
        applied_case{"plain", "F,24,4,0", 0, "F", 24, 4, 0, 24},
        applied_case{"signs_blanks_and_trailing_text", "F, +24px,-1,3,ignored,99", 0, "F", 24, -1, 3, 24},
        applied_case{"default_size", "F,-1,7,1", 0, "F", -1, 7, 1, 0},
        applied_case{"digits_then_text", "F,12abc,4,0", 1, "F", 12, 4, 0, 12},
        applied_case{"face_result_minus_two_applies", "My Face,16,4,2", -2, "My Face", 16, 4, 2, 16},
        applied_case{"shift_jis_face", "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e,16,4,0", 0,
                     "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e", 16, 4, 0, 16}),
    [](const auto& info) { return std::string(info.param.label); });

struct refused_case {
    const char* label;
    std::string text;
    int face_result;
    int size_result;
    int thickness_result;
    int type_result;
    std::string message;    // hex
    std::string last_call;  // the font operation the run made last
};

class refused_setting : public testing::TestWithParam<refused_case> {};

TEST_P(refused_setting, shows_its_message_applies_nothing_after_it_and_ends_the_library_with_zero)
{
    const scratch_folder folder;
    script_run_to_frame_loop(folder, GetParam().text);
    fake::scripted().change_font_face_result = GetParam().face_result;
    fake::scripted().set_font_size_result = GetParam().size_result;
    fake::scripted().set_font_thickness_result = GetParam().thickness_result;
    fake::scripted().change_font_type_result = GetParam().type_result;
    // The fake records whether settings.csv is open when EndLibrary is called; the test requires
    // it open at that moment and deleted once run_tool returns.
    fake::scripted().file_probed_at_end_library = folder.path_of("settings.csv");

    EXPECT_EQ(0, run_tool());

    // Nothing but the message box and the library end follows the refused call, so no later font
    // setting is tried.
    EXPECT_EQ((names{"MessageBoxA", "EndLibrary"}), names_after(GetParam().last_call));
    const fake::message_box_record& message = fake::recorded().boxes.back();
    EXPECT_EQ(GetParam().message, fake::hex(message.text));
    EXPECT_EQ("4d 65 73 73 61 67 65", fake::hex(message.caption));  // "Message"
    EXPECT_EQ(static_cast<UINT>(MB_OK), message.type);
    EXPECT_EQ(nullptr, message.owner);
    EXPECT_EQ(std::optional<bool>(true), fake::recorded().probed_file_open_at_end_library);
    EXPECT_TRUE(deleted(folder.path_of("settings.csv")));
}

// "SetFontSizeが失敗", "SetFontThickness失敗", "ChangeFontType失敗"
const std::string size_failed = "53 65 74 46 6f 6e 74 53 69 7a 65 82 aa 8e b8 94 73";
const std::string thickness_failed = "53 65 74 46 6f 6e 74 54 68 69 63 6b 6e 65 73 73 8e b8 94 73";
const std::string type_failed = "43 68 61 6e 67 65 46 6f 6e 74 54 79 70 65 8e b8 94 73";
// " フォントを設定できませんでした。" behind the face name
const std::string face_not_set =
    " 20 83 74 83 48 83 93 83 67 82 f0 90 dd 92 e8 82 c5 82 ab 82 dc 82 b9 82 f1 82 c5 82 b5 82 bd 81 42";

// A refused face shows the face text followed by a fixed sentence. The per-cent signs come back
// literally, so the face is copied into the message and not used as a format. SetFontSize results
// 1 and -1 both refuse; a thickness of 5 and a type of -1 refuse as well.
INSTANTIATE_TEST_SUITE_P(
    font_setup, refused_setting,
    testing::Values(
        refused_case{"face_with_per_cent_signs", "50%s%d,16,4,0", -1, 0, 0, 0,
                     fake::hex("50%s%d") + face_not_set, "ChangeFontFace"},
        refused_case{"size_result_one", "F,16,4,0", 0, 1, 0, 0, size_failed, "SetFontSize"},
        refused_case{"size_result_minus_one", "F,16,4,0", 0, -1, 0, 0, size_failed, "SetFontSize"},
        refused_case{"thickness", "F,16,4,0", 0, 0, 5, 0, thickness_failed, "SetFontThickness"},
        refused_case{"type", "F,16,4,0", 0, 0, 0, -1, type_failed, "ChangeFontType"},
        // A size of 0 cannot lay out the grid: refused before the library is asked.
        refused_case{"size_without_digits", "F,abc,4,0", 0, 0, 0, 0, size_failed, "ChangeFontFace"},
        refused_case{"size_zero", "F,0,4,0", 0, 0, 0, 0, size_failed, "ChangeFontFace"}),
    [](const auto& info) { return std::string(info.param.label); });

// "-0" converts to size 0. This is refused before SetFontSize is called, so the frame loop's pump
// and its save are never reached.
TEST(font_setup, size_zero_draws_nothing_saves_nothing_and_never_reaches_the_frame_loop)
{
    const scratch_folder folder;
    script_run_to_frame_loop(folder, "F,-0,4,0");

    EXPECT_EQ(0, run_tool());

    EXPECT_TRUE(fake::calls_named("SetFontSize").empty());
    EXPECT_TRUE(fake::calls_named("PumpMessages").empty());
    EXPECT_TRUE(fake::calls_named("SaveScreenAsBmp").empty());
}

}  // namespace
