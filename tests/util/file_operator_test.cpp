/*
 * Tests qvutil::file_operator and the existence helpers against real files, using a scratch folder
 * for each test. Each case checks the result on disk: which fopen mode the flags produce, that
 * open swaps or keeps the held stream without closing it, that reset closes first and then stores
 * path and flags only when allowed, and that path_exists and file_exists accept directories and
 * reject null. The table-driven tests loop over their cases under SCOPED_TRACE and rebuild the
 * file before every phase.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "tests/support/exception_check.hpp"
#include "tests/support/scratch_folder.hpp"
#include "util/qvutil.hpp"

namespace {

using qvutil::open_append;
using qvutil::open_binary;
using qvutil::open_read;
using qvutil::open_text;
using qvutil::open_write;

// "file_operator::resetinvalid argument"
const std::string reset_invalid_argument =
    "\x66\x69\x6c\x65\x5f\x6f\x70\x65\x72\x61\x74\x6f\x72\x3a\x3a\x72\x65\x73\x65\x74"
    "\x69\x6e\x76\x61\x6c\x69\x64\x20\x61\x72\x67\x75\x6d\x65\x6e\x74";

class qvutil_file_operator : public ::testing::Test {
protected:
    scratch_folder folder;
};

struct mode_case {
    const char* name;
    std::int32_t flags;
    const char* before;  // the file's bytes before the open; null: no such file
    // Expected result of open; the stream must be null exactly when this is false.
    bool opens;
    const char* first_read;  // what a read straight after the open delivers
    const char* after;       // the file's bytes after writing "A\n" straight after the open; null: no file
};

// The mode is seen through what the opened stream does: where it reads and writes, whether it needs,
// creates or empties the file, and whether it translates line ends.
TEST_F(qvutil_file_operator, open_mode_follows_the_flags)
{
    // A CRLF in the middle lets text-mode reads show the translation and lets update writes show
    // where they land.
    const char* const old = "x\r\ny";
    // These rows follow access_letters and type_letter. Read with write gives r+, or a+ when
    // append is also set. Read alone ignores append. Binary is checked before text. Bits outside
    // the named flags are never looked at. In r+b the write of A\n lands over x\r, leaving A\n\ny,
    // while r+t writes A\r\n over x\r\n, leaving A\r\ny.
    const mode_case cases[] = {
        {"no flags", 0, old, false, "", old},
        {"rt", open_read | open_text, old, true, "x\ny", old},
        {"rb", open_read | open_binary, old, true, "x\r\ny", old},
        {"rb: append ignored", open_read | open_append | open_binary, old, true, "x\r\ny", old},
        {"rb: binary wins", open_read | open_binary | open_text, old, true, "x\r\ny", old},
        {"rb: other bits ignored", open_read | open_binary | 0x38 | 0x100, old, true, "x\r\ny", old},
        {"wt", open_write | open_text, old, true, "", "A\r\n"},
        {"wt: append ignored", open_write | open_append | open_text, old, true, "", "A\r\n"},
        {"wb", open_write | open_binary, old, true, "", "A\n"},
        {"at", open_append | open_text, old, true, "", "x\r\nyA\r\n"},
        {"ab", open_append | open_binary, old, true, "", "x\r\nyA\n"},
        {"r+t", open_read | open_write | open_text, old, true, "x\ny", "A\r\ny"},
        {"r+b", open_read | open_write | open_binary, old, true, "x\r\ny", "A\n\ny"},
        {"a+t", open_read | open_write | open_append | open_text, old, true, "x\ny", "x\r\nyA\r\n"},
        {"a+b", open_read | open_write | open_append | open_binary, old, true, "x\r\ny", "x\r\nyA\n"},
        {"read, no type", open_read, old, false, "", old},
        {"write, no type", open_write, old, false, "", old},
        {"types alone", open_binary | open_text, old, false, "", old},
        {"rt, missing", open_read | open_text, nullptr, false, "", nullptr},
        {"r+b, missing", open_read | open_write | open_binary, nullptr, false, "", nullptr},
        {"wb, missing", open_write | open_binary, nullptr, true, "", "A\n"},
        {"at, missing", open_append | open_text, nullptr, true, "", "A\r\n"},
        {"a+b, missing", open_read | open_write | open_append | open_binary, nullptr, true, "", "A\n"},
        {"write, no type, missing", open_write, nullptr, false, "", nullptr},
    };
    const std::string path = folder.path_of("probe.txt");
    const auto prepare = [&](const mode_case& c) {
        // Removes whatever the previous case or phase left; a failing remove of a missing file
        // does no harm.
        std::remove(path.c_str());
        if (c.before != nullptr) folder.write("probe.txt", c.before);
    };
    for (const mode_case& c : cases) {
        SCOPED_TRACE(c.name);
        qvutil::file_operator file;

        prepare(c);
        EXPECT_EQ(file.open(path.c_str(), c.flags), c.opens);
        EXPECT_EQ(file.stream != nullptr, c.opens);
        if (file.stream != nullptr) {
            char bytes[16];
            // Reads straight after opening. Text streams turn CRLF into LF, and a write-only
            // stream delivers 0 bytes, which equals the empty first_read.
            const std::size_t count = std::fread(bytes, 1, sizeof bytes, file.stream);
            EXPECT_EQ(std::string(bytes, count), c.first_read);
        }
        file.close();

        // The file is rebuilt because the first phase may have emptied it under a w mode. The
        // write then follows a fresh open, since on an update stream a write after a read needs a
        // repositioning call between them.
        prepare(c);
        if (file.open(path.c_str(), c.flags)) std::fputs("A\n", file.stream);
        file.close();
        // close leaves the stream null whether or not the open succeeded.
        EXPECT_EQ(file.stream, nullptr);
        // If this ASSERT fails it returns from the test, so the remaining cases are not run.
        ASSERT_EQ(folder.exists("probe.txt"), c.after != nullptr);
        if (c.after != nullptr) {
            EXPECT_EQ(folder.read("probe.txt"), c.after);
        }
    }
}

TEST_F(qvutil_file_operator, open_keeps_or_replaces_the_held_stream_without_closing_it)
{
    qvutil::file_operator file;
    ASSERT_TRUE(file.open(folder.path_of("first.bin").c_str(), open_write | open_binary));
    std::FILE* const first = file.stream;
    std::fputs("kept", first);  // stays in the stream's buffer until it is closed

    // fopen of a missing file for reading fails, so the held stream stays as it was.
    EXPECT_FALSE(file.open(folder.path_of("missing.bin").c_str(), open_read | open_binary));
    EXPECT_EQ(file.stream, first);

    ASSERT_TRUE(file.open(folder.write("second.bin", "2").c_str(), open_read | open_binary));
    EXPECT_NE(file.stream, first);
    EXPECT_EQ(folder.read("first.bin"), "");  // not closed, so not flushed
    // The operator no longer holds the first stream, so the test must close it itself; closing
    // flushes "kept" to disk.
    EXPECT_EQ(std::fclose(first), 0);
    EXPECT_EQ(folder.read("first.bin"), "kept");

    file.close();
    EXPECT_EQ(file.stream, nullptr);
    // A second close finds the stream already null and does nothing.
    file.close();
    EXPECT_EQ(file.stream, nullptr);
}

enum class target { missing, file, directory };

struct reset_case {
    const char* name;
    target kind;
    std::int32_t flags;
    bool stores;
};

// Every outcome closes the stream held before: the bytes it still buffered reach the disk.
TEST_F(qvutil_file_operator, reset_closes_the_stream_and_stores_only_what_is_allowed)
{
    // Only a read flag makes reset check existence, and stat accepts a directory, so only the
    // first row is refused. Flags are stored as given, unknown bits included.
    const reset_case cases[] = {
        {"read, missing", target::missing, open_read | open_text, false},
        {"write, missing", target::missing, open_write | open_binary, true},
        {"no flags, missing", target::missing, 0, true},
        {"read, file", target::file, open_read | open_text, true},
        {"read, directory", target::directory, open_read | open_text, true},
        {"unknown bits kept", target::file, open_read | 0x12345600, true},
    };
    folder.write("settings.csv", "a,1,2,3");
    folder.make_folder("folder");
    const std::string earlier = folder.path_of("earlier.csv");
    for (const reset_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path_of(c.kind == target::missing ? "missing.csv"
                                                : c.kind == target::file  ? "settings.csv"
                                                                          : "folder");
        qvutil::file_operator file;
        // Stores a known path and known flags first, so a refused reset can be seen to keep them.
        ASSERT_TRUE(file.reset(qvutil::cstring_ref(earlier.c_str(), -1), open_write | open_binary));
        ASSERT_TRUE(file.open(folder.path_of("held.bin").c_str(), open_write | open_binary));
        std::fputs("pending", file.stream);

        // reset closes before anything else, so held.bin gets its pending bytes even when reset
        // returns false.
        EXPECT_EQ(file.reset(qvutil::cstring_ref(path.c_str(), -1), c.flags), c.stores);
        EXPECT_EQ(file.stream, nullptr);
        EXPECT_EQ(folder.read("held.bin"), "pending");
        EXPECT_EQ(file.path, c.stores ? path : earlier);
        // Here open_write | open_binary is what the earlier reset stored.
        EXPECT_EQ(file.flags, c.stores ? c.flags : open_write | open_binary);
    }
}

TEST_F(qvutil_file_operator, reset_refuses_a_null_or_empty_text_after_closing)
{
    const std::string earlier = folder.path_of("earlier.csv");
    // Both texts are refused by the same check, which runs only after close.
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(text == nullptr ? "null" : "empty");
        qvutil::file_operator file;
        ASSERT_TRUE(file.reset(qvutil::cstring_ref(earlier.c_str(), -1), open_write | open_text));
        ASSERT_TRUE(file.open(folder.path_of("held.bin").c_str(), open_write | open_binary));
        std::fputs("pending", file.stream);

        // The message is compared too, against the text that reset throws.
        expect_exception<std::invalid_argument>(
            [&] { file.reset(qvutil::cstring_ref(text, -1), open_read | open_text); },
            reset_invalid_argument);
        EXPECT_EQ(file.stream, nullptr);
        EXPECT_EQ(folder.read("held.bin"), "pending");
        // The throw comes before path and flags are assigned, so the earlier values stay.
        EXPECT_EQ(file.path, earlier);
        EXPECT_EQ(file.flags, open_write | open_text);
    }
}

TEST_F(qvutil_file_operator, reset_takes_the_whole_text_whatever_the_length_says)
{
    // An empty file is enough, because the read flag only asks that the path exist.
    const std::string path = folder.write("settings.csv", "");
    // 0 and 3 are shorter than the path and 100000 is far longer. reset reads only c_str, so the
    // whole path is stored every time.
    for (std::int32_t length : {-1, 0, 3, 100000}) {
        SCOPED_TRACE(length);
        qvutil::file_operator file;
        EXPECT_TRUE(file.reset(qvutil::cstring_ref(path.c_str(), length), open_read | open_text));
        EXPECT_EQ(file.path, path);
    }
}

// The settings file's road: reset with read and text, close, open with what was stored.
TEST_F(qvutil_file_operator, stored_path_and_flags_open_the_file_or_nothing)
{
    qvutil::file_operator fresh;
    EXPECT_EQ(fresh.stream, nullptr);
    EXPECT_EQ(fresh.path, "");
    EXPECT_EQ(fresh.flags, 0);

    const std::string missing = folder.path_of("missing.csv");
    // A missing file with the read flag is refused, so fresh keeps its empty path and flags 0.
    EXPECT_FALSE(fresh.reset(qvutil::cstring_ref(missing.c_str(), -1), open_read | open_text));
    fresh.close();
    // Flags 0 give no access letters, so open returns false before fopen is called.
    EXPECT_FALSE(fresh.open(fresh.path.c_str(), fresh.flags));
    EXPECT_EQ(fresh.stream, nullptr);

    const std::string path = folder.write("settings.csv", "a\r\nb");
    qvutil::file_operator file;
    EXPECT_TRUE(file.reset(qvutil::cstring_ref(path.c_str(), -1), open_read | open_text));
    EXPECT_EQ(file.stream, nullptr);
    EXPECT_EQ(file.path, path);
    // 0x81 is open_read (0x01) | open_text (0x80).
    EXPECT_EQ(file.flags, 0x81);
    file.close();
    ASSERT_TRUE(file.open(file.path.c_str(), file.flags));
    char bytes[8];
    // The text stream reads a\r\nb as a\nb, which is 3 of the 8 bytes asked for.
    EXPECT_EQ(std::string(bytes, std::fread(bytes, 1, sizeof bytes, file.stream)), "a\nb");
}

TEST_F(qvutil_file_operator, existence_test_accepts_files_and_directories)
{
    const std::string file = folder.write("present.txt", "");
    const std::string directory = folder.make_folder("folder");
    const std::string missing = folder.path_of("missing.txt");
    struct existence_case {
        const char* path;
        int exists;
    };
    // A null path gives 0 without calling stat, and a directory counts as existing.
    const existence_case cases[] = {
        {nullptr, 0}, {missing.c_str(), 0}, {file.c_str(), 1}, {directory.c_str(), 1}};
    for (const existence_case& c : cases) {
        SCOPED_TRACE(c.path == nullptr ? "null" : c.path);
        EXPECT_EQ(qvutil::path_exists(c.path), c.exists);
        // file_exists is true exactly when path_exists returns 1.
        EXPECT_EQ(qvutil::file_exists(qvutil::cstring_ref(c.path, -1)), c.exists == 1);
    }
}

}  // namespace
