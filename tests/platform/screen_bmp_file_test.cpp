#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/bmp.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using bytes = std::vector<std::uint8_t>;
using names = std::set<std::string>;

const bytes picture{0x42, 0x4D, 0x01, 0x02, 0x03};
const bytes old_content(2000, 0x77);

class screen_bmp_file : public testing::Test {
protected:
    scratch_folder folder;
};

TEST_F(screen_bmp_file, writes_under_the_name_exactly_as_given_and_leaves_nothing_beside_it)
{
    // A Japanese name arrives in Shift-JIS, as the file dialog gives it.
    const char* const japanese = "\x83\x74\x83\x48\x83\x93\x83\x67.bmp";  // フォント.bmp
    for (const char* name : {"sheet.bmp", "sheet", "sheet.png", japanese}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(dxwin::write_file_replacing(folder.path_of(name).c_str(), picture));
        EXPECT_EQ(picture, read_bytes(folder.path_of(name)));
    }
    EXPECT_EQ((names{"sheet.bmp", "sheet", "sheet.png", japanese}), folder.names());
}

TEST_F(screen_bmp_file, replaces_a_longer_file_that_stood_there)
{
    write_bytes(folder.path_of("sheet.bmp"), old_content);
    ASSERT_TRUE(dxwin::write_file_replacing(folder.path_of("sheet.bmp").c_str(), picture));
    EXPECT_EQ(picture, read_bytes(folder.path_of("sheet.bmp")));
    EXPECT_EQ((names{"sheet.bmp"}), folder.names());
}

TEST_F(screen_bmp_file, a_file_that_cannot_be_replaced_survives_whole_and_nothing_is_left_beside_it)
{
    write_bytes(folder.path_of("sheet.bmp"), old_content);
    // Held open without leave to delete it, the file cannot be replaced.
    HANDLE held = CreateFileA(folder.path_of("sheet.bmp").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    const bool written = dxwin::write_file_replacing(folder.path_of("sheet.bmp").c_str(), picture);
    CloseHandle(held);

    EXPECT_FALSE(written);
    EXPECT_EQ(old_content, read_bytes(folder.path_of("sheet.bmp")));
    EXPECT_EQ((names{"sheet.bmp"}), folder.names());
}

TEST_F(screen_bmp_file, a_folder_of_that_name_is_not_replaced)
{
    ASSERT_TRUE(CreateDirectoryA(folder.path_of("sheet.bmp").c_str(), nullptr));
    EXPECT_FALSE(dxwin::write_file_replacing(folder.path_of("sheet.bmp").c_str(), picture));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder.path_of("sheet.bmp").c_str()));
    EXPECT_TRUE(GetFileAttributesA(folder.path_of("sheet.bmp").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ((names{"sheet.bmp"}), folder.names());
}

TEST_F(screen_bmp_file, a_name_in_a_missing_folder_or_no_name_writes_nothing)
{
    EXPECT_FALSE(dxwin::write_file_replacing(folder.path_of("missing\\sheet.bmp").c_str(), picture));
    EXPECT_FALSE(dxwin::write_file_replacing("", picture));
    EXPECT_FALSE(dxwin::write_file_replacing(nullptr, picture));
    EXPECT_EQ(names{}, folder.names());
}

// The file dialog hands over full paths of up to 255 characters; a plain write takes them all.
constexpr std::size_t longest_dialog_path = 255;

// A new folder, with folders nested in it until its path is at least `length` characters long.
std::string nested_folder(std::string folder, std::size_t length)
{
    if (!CreateDirectoryA(folder.c_str(), nullptr)) return {};
    while (folder.size() < length) {
        // Each level adds a separator and up to 60 characters, and leaves room for a last one.
        const std::size_t remaining = length - folder.size();
        folder += "\\" + std::string(remaining > 62 ? 60 : remaining - 1, 'd');
        if (!CreateDirectoryA(folder.c_str(), nullptr)) return {};
    }
    return folder;
}

TEST_F(screen_bmp_file, names_as_long_as_the_file_dialog_gives_are_written)
{
    // Each a full path of 255 characters; with a suffix on the name, either passes the ANSI limit.
    const std::string shallow_folder = nested_folder(folder.path_of("long"), 0);
    const std::string deep_folder = nested_folder(folder.path_of("deep"), longest_dialog_path - 10);
    ASSERT_FALSE(shallow_folder.empty());
    ASSERT_FALSE(deep_folder.empty());
    struct long_case {
        const char* label;
        std::string folder;
        std::string name;
    };
    const long_case cases[] = {
        {"long name", shallow_folder,
         std::string(longest_dialog_path - shallow_folder.size() - 5, 'n') + ".bmp"},
        {"deep folder", deep_folder, "sheet.bmp"},
    };
    for (const long_case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = c.folder + "\\" + c.name;
        ASSERT_EQ(longest_dialog_path, path.size());
        ASSERT_TRUE(dxwin::write_file_replacing(path.c_str(), picture));
        EXPECT_EQ(picture, read_bytes(path));
        EXPECT_EQ((names{c.name}), names_in(c.folder));
    }
}

TEST_F(screen_bmp_file, a_leftover_of_an_earlier_attempt_is_neither_used_nor_removed)
{
    // A file with the name a temporary file could have: it is someone's file, not ours.
    const std::string leftover = "~" + std::to_string(GetCurrentProcessId()) + "-0.tmp";
    write_bytes(folder.path_of(leftover), old_content);
    ASSERT_TRUE(dxwin::write_file_replacing(folder.path_of("sheet.bmp").c_str(), picture));
    EXPECT_EQ(picture, read_bytes(folder.path_of("sheet.bmp")));
    EXPECT_EQ(old_content, read_bytes(folder.path_of(leftover)));
    EXPECT_EQ((names{"sheet.bmp", leftover}), folder.names());
}

}  // namespace
