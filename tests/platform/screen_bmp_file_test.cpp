#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/bmp.hpp"
#include "platform/win32/win32_owners.hpp"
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

// Made read-only as a user would, and writable again when it goes, so that the folder can be removed.
class read_only_file {
public:
    explicit read_only_file(std::string path) : path_(std::move(path))
    {
        SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    ~read_only_file() { SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL); }
    read_only_file(const read_only_file&) = delete;
    read_only_file& operator=(const read_only_file&) = delete;

    bool is_read_only() const
    {
        const DWORD attributes = GetFileAttributesA(path_.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    }

private:
    std::string path_;
};

TEST_F(screen_bmp_file, a_read_only_file_is_refused_keeps_its_bytes_and_nothing_is_left_beside_it)
{
    write_bytes(folder.path_of("sheet.bmp"), old_content);
    const read_only_file protected_file(folder.path_of("sheet.bmp"));
    ASSERT_TRUE(protected_file.is_read_only());

    EXPECT_FALSE(dxwin::write_file_replacing(folder.path_of("sheet.bmp").c_str(), picture));
    EXPECT_EQ(old_content, read_bytes(folder.path_of("sheet.bmp")));
    EXPECT_TRUE(protected_file.is_read_only());
    EXPECT_EQ((names{"sheet.bmp"}), folder.names());
}

// A program of the machine beneath Wine, run to its end: the flag that locks a folder has no
// Windows call. True when it exited with 0.
bool run_host_program(std::vector<std::string> arguments)
{
    using spawn_function = LONG(WINAPI*)(char* const* arguments, int wait);
    const auto spawn = dxwin::find_function<spawn_function>(GetModuleHandleA("ntdll"), "__wine_unix_spawnvp");
    if (spawn == nullptr) return false;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    return spawn(argv.data(), TRUE) == 0;
}

// The path of a Windows path on the machine beneath Wine; empty when it has none.
std::string host_path_of(const std::string& path)
{
    using host_name_function = char*(CDECL*)(const wchar_t* path);
    const auto host_name =
        dxwin::find_function<host_name_function>(GetModuleHandleA("kernel32"), "wine_get_unix_file_name");
    if (host_name == nullptr) return {};
    const std::wstring wide(path.begin(), path.end());  // the scratch folder's path is ASCII
    char* const name = host_name(wide.c_str());
    if (name == nullptr) return {};
    std::string result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

bool takes_a_new_file(const std::string& folder)
{
    const std::string probe = folder + "\\probe";
    const HANDLE file =
        CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    DeleteFileA(probe.c_str());
    return true;
}

// A change made beneath Wine while this lives, undone however the test ends: each command runs
// on the machine beneath Wine, the undoing only when the change was made.
class host_change {
public:
    host_change(std::vector<std::string> make, std::vector<std::string> undo)
        : undo_(std::move(undo)), made_(run_host_program(std::move(make)))
    {
    }
    ~host_change()
    {
        if (made_) run_host_program(undo_);
    }
    host_change(const host_change&) = delete;
    host_change& operator=(const host_change&) = delete;

    bool made() const { return made_; }

private:
    std::vector<std::string> undo_;
    bool made_;
};

// A file attribute set on a folder: `i` (immutable) makes it take no new file, though the files in
// it can still be written; `a` (append-only) lets it take new names but let none go or be renamed.
// Both bind root too.
class folder_flag : public host_change {
public:
    folder_flag(const std::string& path, const std::string& flag)
        : host_change({"chattr", "+" + flag, host_path_of(path)}, {"chattr", "-" + flag, host_path_of(path)})
    {
    }
};

class immutable_folder : public folder_flag {
public:
    explicit immutable_folder(const std::string& path) : folder_flag(path, "i") {}
};

TEST_F(screen_bmp_file, a_writable_file_in_a_folder_that_takes_no_new_file_is_written_over_whole)
{
    const std::string locked = folder.make_folder("locked");
    write_bytes(locked + "\\sheet.bmp", old_content);
    const immutable_folder lock(locked);
    ASSERT_FALSE(takes_a_new_file(locked));

    ASSERT_TRUE(dxwin::write_file_replacing((locked + "\\sheet.bmp").c_str(), picture));
    EXPECT_EQ(picture, read_bytes(locked + "\\sheet.bmp"));
    EXPECT_EQ((names{"sheet.bmp"}), names_in(locked));
}

TEST_F(screen_bmp_file, a_new_file_in_a_folder_that_takes_no_new_file_is_not_written)
{
    const std::string locked = folder.make_folder("locked");
    const immutable_folder lock(locked);
    ASSERT_FALSE(takes_a_new_file(locked));

    EXPECT_FALSE(dxwin::write_file_replacing((locked + "\\sheet.bmp").c_str(), picture));
    EXPECT_EQ(names{}, names_in(locked));
}

// A symbolic link made beneath Wine, which shows it to a program as the file it names. Removed
// again when it goes, before the scratch folder: the removal of a whole folder does not get past a
// link whose file is gone.
class symbolic_link : public host_change {
public:
    symbolic_link(const std::string& path, const std::string& names)
        : host_change({"ln", "-s", names, host_path_of(path)}, {"rm", "-f", host_path_of(path)})
    {
    }
};

TEST_F(screen_bmp_file, a_symbolic_link_is_written_through_to_the_file_it_names)
{
    write_bytes(folder.path_of("real.bmp"), old_content);
    const symbolic_link link(folder.path_of("sheet.bmp"), "real.bmp");
    ASSERT_TRUE(link.made());

    ASSERT_TRUE(dxwin::write_file_replacing(folder.path_of("sheet.bmp").c_str(), picture));
    EXPECT_EQ(picture, read_bytes(folder.path_of("real.bmp")));
    EXPECT_EQ(picture, read_bytes(folder.path_of("sheet.bmp")));
    EXPECT_EQ((names{"real.bmp", "sheet.bmp"}), folder.names());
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
    // With a temporary name of the ANSI calls beside it, this name passes their limit.
    const std::string deepest_folder = nested_folder(folder.path_of("deepest"), longest_dialog_path - 2);
    ASSERT_FALSE(shallow_folder.empty());
    ASSERT_FALSE(deep_folder.empty());
    ASSERT_FALSE(deepest_folder.empty());
    struct long_case {
        const char* label;
        std::string folder;
        std::string name;
    };
    const long_case cases[] = {
        {"long name", shallow_folder,
         std::string(longest_dialog_path - shallow_folder.size() - 5, 'n') + ".bmp"},
        {"deep folder", deep_folder, "sheet.bmp"},
        {"deepest folder, one-letter name", deepest_folder, "a"},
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

// --- where a plain write writes the old file in place, so does the save ---

// What a program of the machine beneath Wine prints, through a file in a folder of its own.
class host_answers {
public:
    std::string of(std::vector<std::string> arguments) const
    {
        const std::string answer = answers_.path_of("answer.txt");
        std::string command = "\"$@\" > \"" + host_path_of(answer) + "\"";
        arguments.insert(arguments.begin(), {"sh", "-c", command, "sh"});
        if (!run_host_program(std::move(arguments))) return "(failed)";
        std::string text = answers_.read("answer.txt");
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // The file's mode in octal, its owner and its inode, as the machine beneath Wine has them.
    std::string mode_of(const std::string& path) const
    {
        return of({"stat", "-c", "%a %U", host_path_of(path)});
    }
    std::string inode_of(const std::string& path) const
    {
        return of({"stat", "-c", "%i", host_path_of(path)});
    }

private:
    scratch_folder answers_;
};

TEST_F(screen_bmp_file, an_ordinary_picture_of_the_users_own_is_replaced_whole_by_a_new_file)
{
    // Made as the save makes a new one: the replace can be told from a plain write by nothing but
    // the file itself, which is whole at every moment.
    ASSERT_TRUE(dxwin::write_file_replacing(folder.path_of("sheet.bmp").c_str(), old_content));
    const host_answers host;
    const std::string mode = host.mode_of(folder.path_of("sheet.bmp"));
    const std::string inode = host.inode_of(folder.path_of("sheet.bmp"));

    ASSERT_TRUE(dxwin::write_file_replacing(folder.path_of("sheet.bmp").c_str(), picture));
    EXPECT_EQ(picture, read_bytes(folder.path_of("sheet.bmp")));
    EXPECT_EQ(mode, host.mode_of(folder.path_of("sheet.bmp")));
    EXPECT_NE(inode, host.inode_of(folder.path_of("sheet.bmp")));
    EXPECT_EQ((names{"sheet.bmp"}), folder.names());
}

TEST_F(screen_bmp_file, a_file_held_open_by_a_program_that_shares_it_is_written)
{
    const std::pair<const char*, DWORD> sharings[] = {
        {"reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE},
        {"reading, writing and deleting", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
    };
    for (const auto& [label, sharing] : sharings) {
        SCOPED_TRACE(label);
        write_bytes(folder.path_of("sheet.bmp"), old_content);
        // As a viewer holds the picture it shows.
        const dxwin::file_handle viewer(CreateFileA(folder.path_of("sheet.bmp").c_str(),
                                                    GENERIC_READ | GENERIC_WRITE, sharing, nullptr,
                                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(viewer.is_open());

        EXPECT_TRUE(dxwin::write_file_replacing(folder.path_of("sheet.bmp").c_str(), picture));
        EXPECT_EQ(picture, read_bytes(folder.path_of("sheet.bmp")));
        EXPECT_EQ((names{"sheet.bmp"}), folder.names());
    }
}

TEST_F(screen_bmp_file,
       in_a_folder_that_lets_no_name_go_the_picture_is_written_and_nothing_beside_it_holds_it)
{
    const std::pair<const char*, bool> cases[] = {{"an old picture", true}, {"a new name", false}};
    for (const auto& [label, old_picture] : cases) {
        SCOPED_TRACE(label);
        const std::string kept = folder.make_folder(old_picture ? "old" : "new");
        if (old_picture) write_bytes(kept + "\\sheet.bmp", old_content);
        const folder_flag append_only(kept, "a");

        ASSERT_TRUE(dxwin::write_file_replacing((kept + "\\sheet.bmp").c_str(), picture));
        EXPECT_EQ(picture, read_bytes(kept + "\\sheet.bmp"));
        // The folder keeps the temporary it would not let go, emptied.
        for (const std::string& name : names_in(kept)) {
            if (name != "sheet.bmp") {
                EXPECT_EQ(0u, read_bytes(kept + "\\" + name).size()) << name;
            }
        }
    }
}

// A disk of its own: a memory file system of that size (and, where given, that many files)
// mounted on a new folder.
class small_disk : public host_change {
public:
    small_disk(const std::string& path, const std::string& options)
        : host_change({"mount", "-t", "tmpfs", "-o", options, "tmpfs", host_path_of(path)},
                      {"umount", "-l", host_path_of(path)})
    {
    }
};

TEST_F(screen_bmp_file, a_disk_with_no_room_for_a_second_copy_takes_the_picture_where_the_old_one_stands)
{
    const bytes whole_screen(54 + 1920 * 480, 0x5A);
    struct disk_case {
        const char* label;
        const char* options;
        std::size_t old_size;
        bool saved;
    };
    const disk_case cases[] = {
        {"room for one picture", "size=1200k", whole_screen.size(), true},
        {"no free file entry", "size=4m,nr_inodes=2", whole_screen.size(), true},
        {"no room for the picture at all", "size=600k", old_content.size(), false},
    };
    for (const disk_case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string disk_folder = folder.make_folder("disk");
        {
            const small_disk disk(disk_folder, c.options);
            ASSERT_TRUE(disk.made());
            const std::string sheet = disk_folder + "\\sheet.bmp";
            const bytes old_picture(c.old_size, 0x77);
            write_bytes(sheet, old_picture);
            ASSERT_EQ(old_picture, read_bytes(sheet));

            EXPECT_EQ(c.saved, dxwin::write_file_replacing(sheet.c_str(), whole_screen));
            EXPECT_EQ(c.saved ? whole_screen : old_picture, read_bytes(sheet));
            EXPECT_EQ((names{"sheet.bmp"}), names_in(disk_folder));
        }
        ASSERT_TRUE(RemoveDirectoryA(disk_folder.c_str()));
    }
}

TEST_F(screen_bmp_file, a_picture_keeps_its_mode_and_owner)
{
    const host_answers host;
    for (const char* mode : {"600", "640", "666"}) {
        SCOPED_TRACE(mode);
        write_bytes(folder.path_of("sheet.bmp"), old_content);
        ASSERT_TRUE(run_host_program({"chmod", mode, host_path_of(folder.path_of("sheet.bmp"))}));
        const std::string before = host.mode_of(folder.path_of("sheet.bmp"));
        ASSERT_EQ(mode, before.substr(0, 3));

        ASSERT_TRUE(dxwin::write_file_replacing(folder.path_of("sheet.bmp").c_str(), picture));
        EXPECT_EQ(picture, read_bytes(folder.path_of("sheet.bmp")));
        EXPECT_EQ(before, host.mode_of(folder.path_of("sheet.bmp")));
        EXPECT_EQ((names{"sheet.bmp"}), folder.names());
    }
}

TEST_F(screen_bmp_file, a_second_name_of_the_picture_sees_the_new_picture)
{
    write_bytes(folder.path_of("sheet.bmp"), old_content);
    ASSERT_TRUE(run_host_program(
        {"ln", host_path_of(folder.path_of("sheet.bmp")), host_path_of(folder.path_of("second.bmp"))}));

    ASSERT_TRUE(dxwin::write_file_replacing(folder.path_of("sheet.bmp").c_str(), picture));
    EXPECT_EQ(picture, read_bytes(folder.path_of("sheet.bmp")));
    EXPECT_EQ(picture, read_bytes(folder.path_of("second.bmp")));
    EXPECT_EQ((names{"second.bmp", "sheet.bmp"}), folder.names());
}

TEST_F(screen_bmp_file, a_link_to_a_file_not_yet_made_makes_that_file_where_its_folder_exists)
{
    const std::string link_path = folder.path_of("sheet.bmp");
    {
        const symbolic_link link(link_path, "real.bmp");
        ASSERT_TRUE(link.made());

        ASSERT_TRUE(dxwin::write_file_replacing(link_path.c_str(), picture));
        EXPECT_EQ(picture, read_bytes(folder.path_of("real.bmp")));
        EXPECT_TRUE(run_host_program({"test", "-L", host_path_of(link_path)}));
    }
    {
        const symbolic_link link(link_path, "missing/real.bmp");
        ASSERT_TRUE(link.made());

        EXPECT_FALSE(dxwin::write_file_replacing(link_path.c_str(), picture));
        EXPECT_TRUE(run_host_program({"test", "-L", host_path_of(link_path)}));
        EXPECT_EQ((names{"real.bmp"}), folder.names());
    }
}

}  // namespace
