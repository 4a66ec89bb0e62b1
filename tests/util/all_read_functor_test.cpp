/*
 * Tests qvutil::all_read_functor, which reads an open file_operator's stream chunk by chunk into a
 * caller's buffer, up to a capacity. The tests check what lands in the buffer, whether the call
 * returns true, and which exception type and message it raises. The cases cover overflow, an error
 * indicator already set, no stream, a chunk that cannot be obtained and an empty chunk. The
 * fixture fills a larger buffer with dots, so any byte written beyond what should be delivered
 * shows up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "tests/support/exception_check.hpp"
#include "tests/support/scratch_folder.hpp"
#include "util/qvutil.hpp"

namespace {

using qvutil::open_binary;
using qvutil::open_read;
using qvutil::open_text;
using qvutil::open_write;

// "file_operator:openしてない。" in code page 932
const std::string not_open =
    "\x66\x69\x6c\x65\x5f\x6f\x70\x65\x72\x61\x74\x6f\x72\x3a\x6f\x70\x65\x6e\x82\xb5\x82\xc4\x82\xc8\x82\xa2"
    "\x81\x42";
// "ferror error"
const std::string read_error = "\x66\x65\x72\x72\x6f\x72\x20\x65\x72\x72\x6f\x72";
// "all_read_functor buffer over flow"
const std::string over_flow =
    "\x61\x6c\x6c\x5f\x72\x65\x61\x64\x5f\x66\x75\x6e\x63\x74\x6f\x72\x20\x62\x75\x66\x66\x65\x72\x20\x6f\x76"
    "\x65"
    "\x72\x20\x66\x6c\x6f\x77";
// "メモリが足らん！" in code page 932
const std::string out_of_memory = "\x83\x81\x83\x82\x83\x8a\x82\xaa\x91\xab\x82\xe7\x82\xf1\x81\x49";

// Far more than any heap can give, so realloc fails at once.
constexpr std::size_t unobtainable = SIZE_MAX / 2;

// Larger than any capacity used with it, the largest being 20, so writes past the capacity would
// change visible fill.
constexpr std::size_t buffer_size = 32;
constexpr char fill = '.';

class qvutil_all_read_functor : public ::testing::Test {
protected:
    qvutil_all_read_functor() { buffer.assign(buffer_size, fill); }

    // A file_operator holding `bytes` opened with `flags`.
    void open(const std::string& bytes, std::int32_t flags)
    {
        // Drops any stream from an earlier call before data.bin is rewritten and opened again.
        file.close();
        ASSERT_TRUE(file.open(folder.write("data.bin", bytes).c_str(), flags));
    }

    // The caller's buffer as it should be: `delivered` from the start, the fill after it.
    static std::string buffer_with(const std::string& delivered)
    {
        // For example, "abc" becomes "abc" followed by 29 dots.
        return delivered + std::string(buffer_size - delivered.size(), fill);
    }

    scratch_folder folder;
    qvutil::file_operator file;
    std::string buffer;
};

struct read_case {
    const char* name;
    std::string bytes;
    std::int32_t flags;
    std::size_t capacity;
    std::size_t chunk_size;
    // True when the call should return true; false when it should throw out_of_range for the
    // buffer overflow.
    bool fits;
    std::string delivered;  // what the caller's buffer holds afterwards, before the fill
};

TEST_F(qvutil_all_read_functor, delivers_the_whole_file_within_the_capacity)
{
    const std::int32_t binary = open_read | open_binary;
    const std::int32_t text = open_read | open_text;
    // Overflow cases show the order: with capacity 6 and chunk 4, "abcd" is copied before the
    // three-byte second chunk overflows, while a single 16-byte chunk overflows before anything is
    // copied. In text mode, six bytes on disk become four after CR LF translation, so capacity 4
    // fits and 3 does not.
    const read_case cases[] = {
        {"empty file, no capacity", "", binary, 0, 8, true, ""},
        {"one chunk", "abc", binary, 10, 8, true, "abc"},
        {"exactly the capacity", "abcdef", binary, 6, 16, true, "abcdef"},
        {"one over, large chunk", "abcdefg", binary, 6, 16, false, ""},
        {"one over, small chunk", "abcdefg", binary, 6, 4, false, "abcd"},
        {"multiple of the chunk", "abcdefgh", binary, 8, 4, true, "abcdefgh"},
        {"several chunks in order", "abcdefghij", binary, 20, 3, true, "abcdefghij"},
        {"chunk of one byte", "xyz", binary, 3, 1, true, "xyz"},
        {"NUL bytes are data", std::string("a\0b", 3), binary, 3, 8, true, std::string("a\0b", 3)},
        {"binary keeps CR LF", "a\r\nb\r\n", binary, 6, 16, true, "a\r\nb\r\n"},
        {"text: CR LF counts one", "a\r\nb\r\n", text, 4, 16, true, "a\nb\n"},
        {"text: one over", "a\r\nb\r\n", text, 3, 16, false, ""},
        {"text: Ctrl-Z ends the data",
         "ab\x1a"
         "cdefghijklmnop",
         text, 2, 16, true, "ab"},
        {"binary: Ctrl-Z is data",
         "ab\x1a"
         "c",
         binary, 4, 16, true,
         "ab\x1a"
         "c"},
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(c.name);
        buffer.assign(buffer_size, fill);
        open(c.bytes, c.flags);
        const qvutil::all_read_functor read{&buffer[0], c.capacity, c.chunk_size};
        if (c.fits) {
            EXPECT_TRUE(read(file));
            ASSERT_NE(file.stream, nullptr);
            // A true result must come with the end-of-file indicator set, showing the read went on
            // to the end.
            EXPECT_NE(std::feof(file.stream), 0);
        } else {
            expect_exception<std::out_of_range>([&] { read(file); }, over_flow);
        }
        EXPECT_EQ(buffer, buffer_with(c.delivered));
    }
}

TEST_F(qvutil_all_read_functor, each_call_starts_again_at_the_destination)
{
    // Capacity 3 with chunk 2 takes two chunks per file; the second call overwrites from the
    // start, and the functor's fields stay as built.
    const qvutil::all_read_functor read{&buffer[0], 3, 2};
    open("abc", open_read | open_binary);
    EXPECT_TRUE(read(file));
    open("xyz", open_read | open_binary);
    EXPECT_TRUE(read(file));
    EXPECT_EQ(buffer, buffer_with("xyz"));
    EXPECT_EQ(read.destination, &buffer[0]);
    EXPECT_EQ(read.capacity, 3u);
}

TEST_F(qvutil_all_read_functor, end_of_file_already_set_ends_the_call_without_reading)
{
    open("abc", open_read | open_binary);
    // Drains the stream so its end-of-file indicator is set.
    while (std::fgetc(file.stream) != EOF) {
    }
    ASSERT_NE(std::feof(file.stream), 0);
    // On a runtime that reads on after the end, a further read would deliver these bytes.
    std::FILE* more = std::fopen(folder.path_of("data.bin").c_str(), "ab");
    ASSERT_NE(more, nullptr);
    std::fputs("def", more);
    std::fclose(more);

    // Returns true without taking the appended "def", so the buffer keeps only its fill.
    EXPECT_TRUE((qvutil::all_read_functor{&buffer[0], 10, 8}(file)));
    EXPECT_EQ(buffer, buffer_with(""));
}

TEST_F(qvutil_all_read_functor, error_indicator_is_reported_before_any_read)
{
    // Writing to a stream opened for reading only fails and sets its error indicator; the stream
    // could still deliver its bytes, so a read would show in the buffer.
    open("abc", open_read | open_binary);
    // Fails because the stream is open for reading only.
    ASSERT_EQ(std::fputc('z', file.stream), EOF);
    ASSERT_NE(std::ferror(file.stream), 0);
    ASSERT_EQ(std::feof(file.stream), 0);
    expect_exception<qvutil::filesystem_error>(
        [&] {
            qvutil::all_read_functor{&buffer[0], 10, 8}(file);
        },
        read_error);
    // The error is raised before anything is copied.
    EXPECT_EQ(buffer, buffer_with(""));
}

TEST_F(qvutil_all_read_functor, no_stream_is_reported_after_the_chunk_is_obtained)
{
    const auto read_nothing_open = [&](std::size_t chunk_size) {
        qvutil::file_operator nothing_open;
        qvutil::all_read_functor{&buffer[0], 10, chunk_size}(nothing_open);
    };
    // With a null stream, a chunk of 8 gives the not-open error, but an unobtainable chunk gives
    // the memory error instead, so the chunk is allocated before the stream is checked.
    expect_exception<qvutil::filesystem_error>([&] { read_nothing_open(8); }, not_open);
    expect_exception<std::logic_error>([&] { read_nothing_open(unobtainable); }, out_of_memory);
    EXPECT_EQ(buffer, buffer_with(""));

    // The not-open error is expected to be caught as a runtime_error, never as a logic_error.
    bool caught_as_runtime_error = false;
    try {
        read_nothing_open(8);
    } catch (const std::logic_error&) {
        ADD_FAILURE() << "caught as logic_error";
    } catch (const std::runtime_error&) {
        caught_as_runtime_error = true;
    }
    EXPECT_TRUE(caught_as_runtime_error);
}

TEST_F(qvutil_all_read_functor, chunk_that_cannot_be_obtained_or_holds_nothing_reads_nothing)
{
    open("abc", open_read | open_binary);
    expect_exception<std::logic_error>(
        [&] {
            qvutil::all_read_functor{&buffer[0], 10, unobtainable}(file);
        },
        out_of_memory);
    // The stream position stays at 0, so no byte was taken before the allocation failed.
    EXPECT_EQ(std::ftell(file.stream), 0);

    // An empty chunk could never deliver a byte, so the end would never be reached.
    EXPECT_THROW((qvutil::all_read_functor{&buffer[0], 10, 0}(file)), std::invalid_argument);
    EXPECT_EQ(std::ftell(file.stream), 0);
    EXPECT_EQ(buffer, buffer_with(""));
}

// The run's own call: a zero-filled 2048-byte buffer with room for 2047 bytes, so a zero follows the text.
TEST_F(qvutil_all_read_functor, settings_sized_read_leaves_the_text_terminated)
{
    // Zero-filled, so whatever follows the delivered text stays a terminator.
    char settings[2048] = {};
    const std::string path = folder.write("settings.csv", "IPAGothic,32,\r\n3,0\r\n");
    qvutil::file_operator settings_file;
    // The path is stored by reset; the file is then closed and reopened from the kept path and
    // flags.
    ASSERT_TRUE(settings_file.reset(qvutil::cstring_ref(path.c_str(), -1), open_read | open_text));
    settings_file.close();
    ASSERT_TRUE(settings_file.open(settings_file.path.c_str(), settings_file.flags));
    EXPECT_TRUE((qvutil::all_read_functor{settings, 2047, 524288}(settings_file)));
    // The 20 bytes on disk become 18 after CR LF translation; the zero after them ends the string.
    EXPECT_EQ(std::string(settings), "IPAGothic,32,\n3,0\n");
    // The 18 text bytes are followed by 2030 zeros, filling all 2048.
    EXPECT_EQ(std::string(settings, sizeof settings), "IPAGothic,32,\n3,0\n" + std::string(2048 - 18, '\0'));

    std::fill(settings, settings + sizeof settings, '\0');
    // 2047 'a' plus CR LF reads as 2048 bytes in text mode, one over the capacity; a 524288-byte
    // chunk holds them all at once, so the overflow is found before any byte is copied.
    folder.write("settings.csv", std::string(2047, 'a') + "\r\n");
    settings_file.close();
    ASSERT_TRUE(settings_file.open(settings_file.path.c_str(), settings_file.flags));
    expect_exception<std::out_of_range>(
        [&] {
            qvutil::all_read_functor{settings, 2047, 524288}(settings_file);
        },
        over_flow);
    EXPECT_EQ(std::string(settings, sizeof settings), std::string(2048, '\0'));
}

}  // namespace
