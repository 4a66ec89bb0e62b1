/*
 * Tests qvutil::memory_buffer: size 0 makes or leaves it empty, growing keeps the old bytes, and a
 * failed realloc raises logic_error with its message while leaving data, size and bytes untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "tests/support/exception_check.hpp"
#include "util/qvutil.hpp"

namespace {

// "メモリが足らん！" in code page 932
const std::string out_of_memory = "\x83\x81\x83\x82\x83\x8a\x82\xaa\x91\xab\x82\xe7\x82\xf1\x81\x49";

TEST(qvutil_memory_buffer, zero_bytes_give_an_empty_buffer)
{
    qvutil::memory_buffer empty(0);
    EXPECT_EQ(empty.data, nullptr);
    EXPECT_EQ(empty.size, 0u);
    EXPECT_FALSE(empty.reallocate(nullptr, 0));
    EXPECT_EQ(empty.data, nullptr);

    qvutil::memory_buffer held(8);
    // Resizing its own block to 0 frees it, empties the buffer and returns false.
    EXPECT_FALSE(held.reallocate(held.data, 0));
    EXPECT_EQ(held.data, nullptr);
    EXPECT_EQ(held.size, 0u);
}

TEST(qvutil_memory_buffer, growing_keeps_the_bytes)
{
    qvutil::memory_buffer buffer(4);
    ASSERT_NE(buffer.data, nullptr);
    EXPECT_EQ(buffer.size, 4u);
    std::memcpy(buffer.data, "abcd", 4);
    EXPECT_TRUE(buffer.reallocate(buffer.data, 1 << 20));
    EXPECT_EQ(buffer.size, 1u << 20);
    EXPECT_EQ(std::string(buffer.data, 4), "abcd");
    // Touches the last byte of the grown block.
    buffer.data[(1 << 20) - 1] = 'z';
}

TEST(qvutil_memory_buffer, failure_leaves_the_buffer_as_it_was)
{
    // A request for half the address space fails in realloc, so the constructor throws.
    expect_exception<std::logic_error>([] { qvutil::memory_buffer buffer(SIZE_MAX / 2); }, out_of_memory);

    qvutil::memory_buffer buffer(4);
    std::memcpy(buffer.data, "abcd", 4);
    char* const before = buffer.data;
    expect_exception<std::logic_error>([&] { buffer.reallocate(buffer.data, SIZE_MAX / 2); }, out_of_memory);
    // reallocate throws before assigning, and a failed realloc leaves the old block in place.
    EXPECT_EQ(buffer.data, before);
    EXPECT_EQ(buffer.size, 4u);
    EXPECT_EQ(std::string(buffer.data, 4), "abcd");
}

}  // namespace
