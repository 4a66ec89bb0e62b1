/*
 * Tests qvutil::filesystem_error. Its text is cut at 255 bytes with no regard for multi-byte
 * characters. The text is kept in the object's own array, so freeing the source or destroying the
 * object a copy came from leaves it untouched. Building and copying happen with no allocation, and
 * the exception is caught as runtime_error but not as logic_error.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/support/replaced_allocation.hpp"
#include "util/qvutil.hpp"

namespace {

// Counted while a case watches, to see that the exception needs no allocation.
std::size_t allocations = 0;

// Installed as replaced_allocation::may_allocate while a case watches; it counts each call and
// returns true.
bool count_allocation()
{
    ++allocations;
    return true;
}

}  // namespace

namespace {

TEST(qvutil_filesystem_error, keeps_at_most_255_bytes_of_its_text)
{
    struct cut_case {
        std::size_t length;
        std::size_t kept;
    };
    // The message array holds 256 bytes including the terminator, so 255 is the most kept, and
    // both 256 and 1000 are cut to 255.
    const cut_case cases[] = {{0, 0}, {1, 1}, {254, 254}, {255, 255}, {256, 255}, {1000, 255}};
    for (const cut_case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        std::string text;
        // Cycling letters make a cut at the wrong byte show up in the comparison.
        for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
        const qvutil::filesystem_error error(text.c_str());
        EXPECT_EQ(std::string(error.what()), text.substr(0, c.kept));
    }
}

TEST(qvutil_filesystem_error, cut_counts_bytes_so_a_lead_byte_can_be_left_alone)
{
    // 254 single bytes, then the two bytes of a Shift-JIS character straddling the cut.
    const std::string text = std::string(254, 'x') + "\x82\xa0" + "tail";
    const qvutil::filesystem_error error(text.c_str());
    // The cut falls after byte 255, which is the first of the pair, so what() ends with that lone
    // byte.
    EXPECT_EQ(std::string(error.what()), std::string(254, 'x') + "\x82");
}

TEST(qvutil_filesystem_error, holds_its_own_copy_of_the_text)
{
    auto text = std::make_unique<char[]>(16);
    std::strcpy(text.get(), "ferror error");
    const qvutil::filesystem_error error(text.get());
    std::strcpy(text.get(), "overwritten");
    text.reset();
    EXPECT_EQ(std::string(error.what()), "\x66\x65\x72\x72\x6f\x72\x20\x65\x72\x72\x6f\x72");
    // what() returns the member array, so every call gives the same pointer.
    EXPECT_EQ(error.what(), error.what());

    auto source = std::make_unique<qvutil::filesystem_error>("first");
    const qvutil::filesystem_error copy(*source);
    // The copy got its own array, so destroying the source leaves the copy's text intact.
    EXPECT_NE(static_cast<const void*>(copy.what()), static_cast<const void*>(source->what()));
    source.reset();
    EXPECT_EQ(std::string(copy.what()), "\x66\x69\x72\x73\x74");
}

TEST(qvutil_filesystem_error, neither_building_nor_copying_allocates)
{
    // 300 bytes, so building also goes through the cutting path.
    const std::string text(300, 'x');
    replaced_allocation::may_allocate = count_allocation;
    const std::size_t before = allocations;
    {
        const qvutil::filesystem_error error(text.c_str());
        const qvutil::filesystem_error copy(error);
        // Index 254 is the last byte kept.
        EXPECT_EQ(copy.what()[254], 'x');
    }
    replaced_allocation::may_allocate = nullptr;
    EXPECT_EQ(allocations, before);
}

TEST(qvutil_filesystem_error, is_a_runtime_error_and_never_a_logic_error)
{
    const auto raise = [] { throw qvutil::filesystem_error("x"); };
    bool caught_as_runtime_error = false;
    // The inner handler for logic_error must not catch; only the outer runtime_error handler may.
    try {
        try {
            raise();
        } catch (const std::logic_error&) {
            ADD_FAILURE() << "caught as logic_error";
        }
    } catch (const std::runtime_error& error) {
        caught_as_runtime_error = std::string(error.what()) == "x";
    }
    EXPECT_TRUE(caught_as_runtime_error);
    EXPECT_THROW(raise(), std::exception);
    EXPECT_THROW(raise(), qvutil::filesystem_error);
}

}  // namespace
