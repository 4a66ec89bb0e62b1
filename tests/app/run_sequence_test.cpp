// The run from the settings dialog to the library start: dialogs, settings read, field count,
// blank removal, ways out and the order in which the run lets go of its objects.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/settings_read.hpp"
#include "tests/app/run_support.hpp"

namespace {

using names = std::vector<std::string>;

// The three calls each dialog step makes, in order: save the directory, show the dialog, restore
// the directory. Tests compare the tail of the call list with this.
names dialog_and_directory_calls()
{
    return {"GetCurrentDirectoryA", "GetOpenFileNameA", "SetCurrentDirectoryA"};
}

// Cancel in the first dialog ends the run before any settings are read. The scripted cancel is
// given another folder, so only the run's restore brings the directory back.
TEST(run, cancelled_settings_dialog_ends_with_minus_one_and_the_directory_as_before)
{
    const scratch_folder folder;
    const std::string before = current_directory();
    fake::scripted().dialogs.push_back(fake::cancel(folder.make_folder("elsewhere")));

    EXPECT_EQ(-1, run_tool());

    EXPECT_EQ(dialog_and_directory_calls(), fake::call_names());
    EXPECT_EQ(before, current_directory());
    // The restore writes back exactly the text read before the dialog, which was read into a
    // buffer of MAX_PATH bytes.
    EXPECT_EQ(before, fake::calls_named("SetCurrentDirectoryA").at(0).text);
    EXPECT_EQ(MAX_PATH, fake::calls_named("GetCurrentDirectoryA").at(0).numbers.at(0));
}

// Every OPENFILENAMEA field the run does not set by name must stay zero or null in both dialogs.
void expect_zero_except_named_fields(const OPENFILENAMEA& fields)
{
    EXPECT_EQ(nullptr, fields.hwndOwner);
    EXPECT_EQ(nullptr, fields.hInstance);
    EXPECT_EQ(nullptr, fields.lpstrCustomFilter);
    EXPECT_EQ(0u, fields.nMaxCustFilter);
    EXPECT_EQ(nullptr, fields.lpstrFileTitle);
    EXPECT_EQ(0u, fields.nMaxFileTitle);
    EXPECT_EQ(nullptr, fields.lpstrInitialDir);
    EXPECT_EQ(0, fields.nFileOffset);
    EXPECT_EQ(0, fields.nFileExtension);
    EXPECT_EQ(nullptr, fields.lpstrDefExt);
    EXPECT_EQ(0, fields.lCustData);
    EXPECT_EQ(nullptr, fields.lpfnHook);
    EXPECT_EQ(nullptr, fields.lpTemplateName);
    EXPECT_EQ(nullptr, fields.pvReserved);
    EXPECT_EQ(0u, fields.dwReserved);
    EXPECT_EQ(0u, fields.FlagsEx);
}

// Settings chosen, No to the blank question, picture dialog cancelled: this is the shortest script
// that records both dialogs.
TEST(run, both_dialogs_get_their_records_field_by_field)
{
    const scratch_folder folder;
    fake::scripted().dialogs.push_back(fake::choose(folder.write("settings.csv", "face,16,4,0")));
    fake::scripted().message_box_answers.push_back(IDNO);
    fake::scripted().dialogs.push_back(fake::cancel());

    EXPECT_EQ(-1, run_tool());

    const auto& dialogs = fake::recorded().dialogs;
    ASSERT_EQ(2u, dialogs.size());
    const fake::dialog_record& settings = dialogs[0];
    const fake::dialog_record& picture = dialogs[1];

    // The record's first version on x86-64 (76 is its size on 32-bit Windows, refused here).
    EXPECT_EQ(136u, settings.fields.lStructSize);
    EXPECT_EQ(136u, picture.fields.lStructSize);

    // The lengths are given so the embedded zero bytes survive. 10+1 for the label, 5+1 for the
    // pattern, 14+1 and 3+1 for the second pair, plus the closing zero, gives 37. The picture list
    // works out to 10+1+5+1+1 = 18.
    EXPECT_EQ(fake::hex(std::string("csv(*.csv)\0*.csv\0All files(*.*)\0*.*\0\0", 37)),
              fake::hex(settings.filter_list));
    EXPECT_EQ(fake::hex(std::string("bmp(*.bmp)\0*.bmp\0\0", 18)), fake::hex(picture.filter_list));
    EXPECT_EQ(text_bytes::settings_title, fake::hex(settings.title));
    EXPECT_EQ(text_bytes::picture_title, fake::hex(picture.title));
    EXPECT_EQ(0x1804u, settings.fields.Flags);
    // 0x6 is the OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY pair that reference_sheet's
    // ask_picture_name also sets.
    EXPECT_EQ(0x6u, picture.fields.Flags);

    for (const fake::dialog_record* dialog : {&settings, &picture}) {
        EXPECT_EQ(1u, dialog->fields.nFilterIndex);
        EXPECT_EQ(256u, dialog->fields.nMaxFile);
        EXPECT_NE(nullptr, dialog->fields.lpstrFile);
        // The buffer must start as an empty string, because the dialog takes any text already in
        // it as the initial file name.
        EXPECT_EQ("", dialog->file_name_on_entry);
        expect_zero_except_named_fields(dialog->fields);
    }
    // Each dialog gets its own file-name buffer, so the picture name cannot overwrite the settings
    // path.
    EXPECT_NE(settings.fields.lpstrFile, picture.fields.lpstrFile);
}

// Both dialogs restore the directory, each to the one saved before the run. deleted() also proves
// the settings file was let go of before the run returned.
TEST(run, cancelled_picture_dialog_ends_with_minus_one_with_the_settings_file_closed)
{
    const scratch_folder folder;
    const std::string before = current_directory();
    const std::string settings = folder.write("settings.csv", "face,16,4,0");
    fake::scripted().dialogs.push_back(fake::choose(settings, folder.make_folder("browsed")));
    fake::scripted().message_box_answers.push_back(IDNO);
    fake::scripted().dialogs.push_back(fake::cancel(folder.make_folder("browsed again")));

    EXPECT_EQ(-1, run_tool());

    EXPECT_EQ(before, current_directory());
    EXPECT_EQ(2u, fake::calls_named("SetCurrentDirectoryA").size());
    for (const fake::call& restore : fake::calls_named("SetCurrentDirectoryA"))
        EXPECT_EQ(before, restore.text);
    // After the blank question only the picture dialog's three calls follow, so nothing of the
    // library starts.
    EXPECT_EQ(dialog_and_directory_calls(), names_after("MessageBoxA"));
    EXPECT_TRUE(deleted(settings));
}

// A settings text written as the file, and whether the run counts enough fields in it to ask the
// blank question.
struct field_count_case {
    const char* label;
    std::string text;
    bool asks_the_question;
};

class field_count : public testing::TestWithParam<field_count_case> {};

// A run that passes the count is asked the question and then cancels the picture dialog, so
// every case ends with -1; what tells them apart is whether the question came.
TEST_P(field_count, decides_whether_the_run_goes_on_to_the_question)
{
    const scratch_folder folder;
    const std::string settings = folder.write("settings.csv", GetParam().text);
    fake::scripted().dialogs.push_back(fake::choose(settings));
    fake::scripted().message_box_answers.push_back(IDNO);

    EXPECT_EQ(-1, run_tool());

    EXPECT_EQ(GetParam().asks_the_question ? 1u : 0u, fake::recorded().boxes.size());
    EXPECT_EQ(GetParam().asks_the_question ? 2u : 1u, fake::recorded().dialogs.size());
    // No case here gets past the picture dialog, so the library is never started.
    EXPECT_TRUE(fake::calls_named("InitLibrary").empty());
    EXPECT_TRUE(deleted(settings));
}

// Empty fields and line ends only separate fields; they are never counted. The zero byte ends the
// text as the run sees it, so "0" after it is lost. 11 + 2036 = 2047 bytes is the most that still
// passes; the 2048-byte text in a later test is refused.
INSTANTIATE_TEST_SUITE_P(
    run, field_count,
    testing::Values(field_count_case{"empty", "", false}, field_count_case{"separators", ",\n,\n", false},
                    field_count_case{"three", "face,16,4", false},
                    field_count_case{"three_among_empty_ones", ",face,,16,\n4\n", false},
                    field_count_case{"zero_byte_hides_the_fourth", std::string("face,16,4\0,0", 12), false},
                    field_count_case{"crlf_lines", "face\r\n16\r\n4\r\n0\r\n", true},
                    field_count_case{"four", "face,16,4,0", true},
                    field_count_case{"more_than_four", "face,16,4,0,extra,more", true},
                    field_count_case{"exactly_2047_bytes", "face,16,4,0" + std::string(2036, ','), true}),
    [](const auto& info) { return std::string(info.param.label); });

// Text mode turns "a\r\nb" into the 3 bytes "a\nb". Every byte after them, up to
// settings_buffer_size, must be zero rather than the 0x55 filler.
TEST(run, settings_are_read_in_text_mode_into_a_buffer_zero_filled_behind_the_text)
{
    const scratch_folder folder;
    qvutil::file_operator file;
    char buffer[settings_buffer_size];
    std::memset(buffer, 0x55, sizeof buffer);

    read_settings(file, folder.write("settings.csv", "a\r\nb").c_str(), buffer);

    std::string expected = "a\nb";
    expected.resize(settings_buffer_size, '\0');
    EXPECT_EQ(expected, std::string(buffer, sizeof buffer));
}

// With no answer scripted, the question's own look is what is checked. It has no owner and
// MB_YESNO with no icon flag, and its caption is lowercase, unlike the "Message" caption of the
// other boxes.
TEST(run, blank_question_has_its_text_caption_and_yes_no_buttons_alone)
{
    const scratch_folder folder;
    fake::scripted().dialogs.push_back(fake::choose(folder.write("settings.csv", "face,16,4,0")));

    run_tool();

    ASSERT_EQ(1u, fake::recorded().boxes.size());
    const fake::message_box_record& question = fake::recorded().boxes[0];
    EXPECT_EQ(nullptr, question.owner);
    EXPECT_EQ(text_bytes::blank_question, fake::hex(question.text));
    EXPECT_EQ("6d 65 73 73 61 67 65", fake::hex(question.caption));  // "message"
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), question.type);
}

// The answer given to the blank question, and the face name and size the font calls must then
// receive.
struct blank_answer_case {
    const char* label;
    int answer;
    std::string face_name;
    long long size;
};

class blank_answer : public testing::TestWithParam<blank_answer_case> {};

// With the blanks kept, "1 6" reaches SetFontSize as 1, as the No case shows. Removing blanks
// gives "MyFace" and 16. A failed box (0) is handled like No. Closing the window at the first pump
// makes the run return 0.
TEST_P(blank_answer, decides_whether_the_fields_reach_the_font_with_their_blanks)
{
    const scratch_folder folder;
    fake::scripted().dialogs.push_back(fake::choose(folder.write("settings.csv", " My Face ,1 6,4,0\n")));
    fake::scripted().message_box_answers.push_back(GetParam().answer);
    fake::scripted().dialogs.push_back(fake::choose(folder.path_of("sheet.bmp")));
    fake::scripted().window_closed_from_pump = 1;

    EXPECT_EQ(0, run_tool());

    EXPECT_EQ(GetParam().face_name, fake::calls_named("ChangeFontFace").at(0).text);
    EXPECT_EQ(GetParam().size, fake::calls_named("SetFontSize").at(0).numbers.at(0));
}

INSTANTIATE_TEST_SUITE_P(run, blank_answer,
                         testing::Values(blank_answer_case{"no", IDNO, " My Face ", 1},
                                         blank_answer_case{"yes", IDYES, "MyFace", 16},
                                         blank_answer_case{"box_failed", 0, " My Face ", 1}),
                         [](const auto& info) { return std::string(info.param.label); });

// "face, ,16,4" has four fields before removal. The blank field becomes empty, leaving three, yet
// the picture dialog is still shown before the run ends with -1.
TEST(run, blank_removal_leaving_three_fields_still_asks_for_the_picture_then_ends_with_minus_one)
{
    const scratch_folder folder;
    const std::string settings = folder.write("settings.csv", "face, ,16,4");
    fake::scripted().dialogs.push_back(fake::choose(settings));
    fake::scripted().message_box_answers.push_back(IDYES);
    fake::scripted().dialogs.push_back(fake::choose(folder.path_of("sheet.bmp")));

    EXPECT_EQ(-1, run_tool());

    EXPECT_EQ(2u, fake::recorded().dialogs.size());
    EXPECT_EQ(1u, fake::recorded().boxes.size());
    EXPECT_EQ(dialog_and_directory_calls(), names_after("MessageBoxA"));
    EXPECT_TRUE(deleted(settings));
}

// A failed library start stops the run right after InitLibrary: no EndLibrary and no frame calls
// follow.
TEST(run, failed_library_start_ends_with_minus_one_and_nothing_after_it)
{
    const scratch_folder folder;
    script_run_to_frame_loop(folder);
    fake::scripted().init_library_result = -1;

    EXPECT_EQ(-1, run_tool());

    EXPECT_EQ((names{"GetCurrentDirectoryA", "GetOpenFileNameA", "SetCurrentDirectoryA", "ChangeWindowMode",
                     "InitLibrary"}),
              names_after("MessageBoxA"));
    EXPECT_TRUE(deleted(folder.path_of("settings.csv")));
}

// The window closes at the second pump. The fake checks the settings file at EndLibrary: still
// open there, EndLibrary is the last call, and the file is free afterwards.
TEST(run, ends_the_library_before_it_closes_the_settings_file)
{
    const scratch_folder folder;
    script_run_to_frame_loop(folder);
    fake::scripted().window_closed_from_pump = 2;
    fake::scripted().file_probed_at_end_library = folder.path_of("settings.csv");

    EXPECT_EQ(0, run_tool());

    EXPECT_EQ(std::optional<bool>(true), fake::recorded().probed_file_open_at_end_library);
    EXPECT_EQ("EndLibrary", fake::call_names().back());
    EXPECT_TRUE(deleted(folder.path_of("settings.csv")));
}

// 11 + 2037 = 2048 bytes, one more than the largest text that passes. The overflow text is shown
// with MB_OK, and the library is never ended because it was never started.
TEST(run, settings_text_too_long_is_reported_in_a_message_box_and_ends_with_minus_one)
{
    const scratch_folder folder;
    const std::string settings = folder.write("settings.csv", "face,16,4,0" + std::string(2037, ','));
    fake::scripted().dialogs.push_back(fake::choose(settings));

    EXPECT_EQ(-1, run_tool());

    ASSERT_EQ(1u, fake::recorded().boxes.size());
    EXPECT_EQ(fake::hex("all_read_functor buffer over flow"), fake::hex(fake::recorded().boxes[0].text));
    EXPECT_EQ("4d 65 73 73 61 67 65", fake::hex(fake::recorded().boxes[0].caption));  // "Message"
    EXPECT_EQ(static_cast<UINT>(MB_OK), fake::recorded().boxes[0].type);
    EXPECT_TRUE(fake::calls_named("EndLibrary").empty());
    EXPECT_TRUE(deleted(settings));
}

// The path is chosen but never written, so opening it fails and that failure is shown instead of a
// crash.
TEST(run, settings_file_gone_after_the_dialog_is_reported_in_a_message_box)
{
    const scratch_folder folder;
    fake::scripted().dialogs.push_back(fake::choose(folder.path_of("vanished.csv")));

    EXPECT_EQ(-1, run_tool());

    ASSERT_EQ(1u, fake::recorded().boxes.size());
    // "file_operator:openしてない。"
    EXPECT_EQ("66 69 6c 65 5f 6f 70 65 72 61 74 6f 72 3a 6f 70 65 6e 82 b5 82 c4 82 c8 82 a2 81 42",
              fake::hex(fake::recorded().boxes[0].text));
}

// A joypad count of 11 makes the frame loop throw. The library is ended before the box with the
// exception's text appears, and nothing comes after that box.
TEST(run, exception_in_the_frame_loop_ends_the_library_then_shows_its_text_and_ends_with_minus_one)
{
    const scratch_folder folder;
    script_run_to_frame_loop(folder);
    fake::scripted().joypad_count = 11;

    EXPECT_EQ(-1, run_tool());

    EXPECT_EQ((names{"EndLibrary", "MessageBoxA"}), names_after("GetJoypadCount"));
    // "Joypadの数が多すぎるようです。"
    EXPECT_EQ("4a 6f 79 70 61 64 82 cc 90 94 82 aa 91 bd 82 b7 82 ac 82 e9 82 e6 82 a4 82 c5 82 b7 81 42",
              fake::hex(fake::recorded().boxes.back().text));
    EXPECT_EQ("4d 65 73 73 61 67 65", fake::hex(fake::recorded().boxes.back().caption));
}

}  // namespace
