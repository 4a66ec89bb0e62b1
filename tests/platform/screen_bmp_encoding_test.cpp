/*
 * Checks how encode_bmp turns a rectangle of a surface into BMP file bytes. It covers the header
 * fields, 24-bit output for 16- and 32-bit layouts, and 8-bit output with a 256-entry palette. It
 * also covers bottom-up rows padded to four bytes, and how clamp_to_surface and is_empty treat
 * rectangles. Small helpers read little-endian fields and byte ranges out of the encoded vector,
 * and each test compares them at fixed offsets.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win32/bmp.hpp"

namespace {

using dxwin::pixel_layout;
using dxwin::pixel_rect;
using bytes = std::vector<std::uint8_t>;

// Assembles four bytes little-endian, so bytes 36 00 0E 00 give 0x000E0036; the offset is not
// range-checked, so callers must know the file reaches offset + 3.
std::uint32_t u32_at(const bytes& file, std::size_t offset)
{
    return static_cast<std::uint32_t>(file[offset]) | static_cast<std::uint32_t>(file[offset + 1]) << 8 |
           static_cast<std::uint32_t>(file[offset + 2]) << 16 |
           static_cast<std::uint32_t>(file[offset + 3]) << 24;
}

// Returns 32 bits so the result compares directly with the uint32_t expectations in
// expect_headers.
std::uint32_t u16_at(const bytes& file, std::size_t offset)
{
    return static_cast<std::uint32_t>(file[offset]) | static_cast<std::uint32_t>(file[offset + 1]) << 8;
}

// Copies count bytes from offset into a new vector so EXPECT_EQ can print both sides on failure;
// offset + count must not pass the end.
bytes slice(const bytes& file, std::size_t offset, std::size_t count)
{
    return {file.begin() + static_cast<std::ptrdiff_t>(offset),
            file.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

// Every header field, as the file must hold it.
void expect_headers(const bytes& file, std::uint32_t width, std::uint32_t height, std::uint32_t bits,
                    std::uint32_t pixel_offset, std::uint32_t file_size)
{
    // An ASSERT in a void helper leaves only the helper, which keeps the field reads below from
    // running past a short file.
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(file_size, file.size());
    EXPECT_EQ((bytes{0x42, 0x4D}), slice(file, 0, 2));
    EXPECT_EQ(file_size, u32_at(file, 2));
    EXPECT_EQ(0u, u32_at(file, 6));  // both reserved fields
    // 54 for 24-bit files (14-byte file header plus 40-byte info header); 1078 for 8-bit ones, 54
    // plus 256 palette entries of 4 bytes.
    EXPECT_EQ(pixel_offset, u32_at(file, 10));
    EXPECT_EQ(40u, u32_at(file, 14));
    EXPECT_EQ(width, u32_at(file, 18));
    EXPECT_EQ(height, u32_at(file, 22));
    EXPECT_EQ(1u, u16_at(file, 26));
    EXPECT_EQ(bits, u16_at(file, 28));
    // Offsets 30 to 50 are the six 4-byte info-header fields from compression to important
    // colours, all required to be zero.
    for (std::size_t offset = 30; offset < 54; offset += 4) EXPECT_EQ(0u, u32_at(file, offset)) << offset;
}

dxwin::surface full_screen(pixel_layout layout)
{
    // 640 by 480 is the size the whole-screen tests derive their byte counts from.
    return dxwin::surface(640, 480, layout);
}

pixel_rect whole(const dxwin::surface& screen)
{
    // Right and bottom are exclusive, so this covers every pixel.
    return {0, 0, screen.width, screen.height};
}

// 640 pixels of 3 bytes make 1920, already a multiple of four, so rows carry no fill: 54 + 921600
// bytes.
TEST(screen_bmp_encoding, a_whole_screen_of_16_or_32_bits_is_54_plus_1920_by_480_bytes_at_24_bits)
{
    for (pixel_layout layout : {pixel_layout::rgb565, pixel_layout::rgb555, pixel_layout::xrgb8888}) {
        SCOPED_TRACE(dxwin::bits_per_pixel(layout));
        const dxwin::surface screen = full_screen(layout);
        const bytes file = dxwin::encode_bmp(screen, whole(screen));
        expect_headers(file, 640, 480, 24, 54, 54 + 1920 * 480);
        // bmp_file_size must predict exactly what encode_bmp produces for each layout.
        EXPECT_EQ(file.size(), dxwin::bmp_file_size(layout, 640, 480));
    }
}

TEST(screen_bmp_encoding, a_whole_screen_of_8_bits_is_1078_plus_640_by_480_bytes_with_the_palette)
{
    dxwin::surface screen = full_screen(pixel_layout::palette8);
    for (int index = 0; index < 256; ++index) {
        // Entry 0 is stored as 0xEE, 0x11, 0x00, so the initialiser order here is red, green,
        // blue, with red carrying the index.
        screen.palette[static_cast<std::size_t>(index)] = {static_cast<std::uint8_t>(index), 0x11, 0xEE};
    }
    const bytes file = dxwin::encode_bmp(screen, whole(screen));
    // 640 one-byte indices per row is a multiple of four, so again no fill.
    expect_headers(file, 640, 480, 8, 1078, 1078 + 640 * 480);
    EXPECT_EQ(file.size(), dxwin::bmp_file_size(pixel_layout::palette8, 640, 480));
    // Blue, green, red, 0 for entries 0 to 255 in order.
    EXPECT_EQ((bytes{0xEE, 0x11, 0x00, 0x00, 0xEE, 0x11, 0x01, 0x00}), slice(file, 54, 8));
    // Entry 255 starts at 54 + 255 * 4 = 1074, the last four bytes before the pixels at 1078.
    EXPECT_EQ((bytes{0xEE, 0x11, 0xFF, 0x00}), slice(file, 54 + 255 * 4, 4));
}

// A 3 by 2 rectangle: odd width, so every stored row carries fill bytes; two rows show the order.
struct depth_case {
    const char* name;
    pixel_layout layout;
    // Raw pixel values in the case's layout, as write_pixel takes them; the middle top pixel and
    // two bottom pixels stay zero.
    std::uint32_t top_left, top_right, bottom_left;
    std::size_t pixel_offset;
    bytes bottom_row;  // stored first, with its fill bytes
    bytes top_row;     // stored last
};

class screen_bmp_rows : public testing::TestWithParam<depth_case> {};

// Three 24-bit pixels make 9 bytes, stored as 12; three 8-bit indices make 3, stored as 4.
TEST_P(screen_bmp_rows, rows_are_stored_bottom_up_and_padded_with_zeros)
{
    const depth_case& c = GetParam();
    dxwin::surface screen(3, 2, c.layout);
    screen.write_pixel(0, 0, c.top_left);
    screen.write_pixel(2, 0, c.top_right);
    screen.write_pixel(0, 1, c.bottom_left);

    const bytes file = dxwin::encode_bmp(screen, whole(screen));
    const std::size_t row_length = c.bottom_row.size();
    // Byte vectors' sizes give the padded row length, so the same check serves 12-byte and 4-byte
    // rows.
    ASSERT_EQ(c.pixel_offset + 2 * row_length, file.size());
    EXPECT_EQ(3u, u32_at(file, 18));
    EXPECT_EQ(2u, u32_at(file, 22));
    // The bottom row (y = 1) comes first in the file, the top row directly after it.
    EXPECT_EQ(c.bottom_row, slice(file, c.pixel_offset, row_length));
    EXPECT_EQ(c.top_row, slice(file, c.pixel_offset + row_length, row_length));
}

// In the 16-bit cases a channel is shifted up with zero low bits: 31 << 3 = 248, 63 << 2 = 252;
// bytes go blue, green, red. The name generator turns each case's name field into its test name.
INSTANTIATE_TEST_SUITE_P(
    each_depth, screen_bmp_rows,
    testing::Values(
        // The fourth byte of a 32-bit pixel is dropped.
        depth_case{"xrgb8888",
                   pixel_layout::xrgb8888,
                   0xFFFFFFFF,
                   0xAA112233,
                   0x00445566,
                   54,
                   {0x66, 0x55, 0x44, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                   {0xFF, 0xFF, 0xFF, 0, 0, 0, 0x33, 0x22, 0x11, 0, 0, 0}},
        // White is 248, 252, 248; the red, green and blue channels land in their own bytes.
        depth_case{"rgb565",
                   pixel_layout::rgb565,
                   0xFFFF,
                   0xF800,
                   0x07E0,
                   54,
                   {0, 252, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                   {248, 252, 248, 0, 0, 0, 0, 0, 248, 0, 0, 0}},
        // White is 248, 248, 248; the unused top bit is ignored.
        depth_case{"rgb555",
                   pixel_layout::rgb555,
                   0x7FFF,
                   0xFC00,
                   0x001F,
                   54,
                   {248, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                   {248, 248, 248, 0, 0, 0, 0, 0, 248, 0, 0, 0}},
        depth_case{
            "palette8", pixel_layout::palette8, 0xFF, 0x80, 0x07, 1078, {0x07, 0, 0, 0}, {0xFF, 0, 0x80, 0}}),
    [](const testing::TestParamInfo<depth_case>& info) { return std::string(info.param.name); });

TEST(screen_bmp_encoding, a_rectangle_reaching_beyond_the_screen_is_clamped_to_it)
{
    // Corners below zero rise to zero and right or bottom past the screen drop to 640 or 480;
    // rectangles already inside come back unchanged.
    const dxwin::surface screen = full_screen(pixel_layout::xrgb8888);
    struct clamp_case {
        pixel_rect given;
        pixel_rect clamped;
    };
    const clamp_case cases[] = {
        {{-10, -5, 700, 500}, {0, 0, 640, 480}},
        {{0, 0, 640, 480}, {0, 0, 640, 480}},
        {{100, 50, 640, 481}, {100, 50, 640, 480}},
        {{-1, 10, 3, 20}, {0, 10, 3, 20}},
    };
    for (const clamp_case& c : cases) {
        const pixel_rect rect = dxwin::clamp_to_surface(screen, c.given);
        SCOPED_TRACE(testing::Message()
                     << c.given.left << "," << c.given.top << "," << c.given.right << "," << c.given.bottom);
        EXPECT_EQ(c.clamped.left, rect.left);
        EXPECT_EQ(c.clamped.top, rect.top);
        EXPECT_EQ(c.clamped.right, rect.right);
        EXPECT_EQ(c.clamped.bottom, rect.bottom);
        EXPECT_FALSE(dxwin::is_empty(rect));
    }
    // Encoding the clamped oversize rectangle must give the same headers as encoding the whole
    // screen.
    const bytes file = dxwin::encode_bmp(screen, dxwin::clamp_to_surface(screen, {-10, -5, 700, 500}));
    expect_headers(file, 640, 480, 24, 54, 54 + 1920 * 480);
}

TEST(screen_bmp_encoding, a_rectangle_with_nothing_on_the_screen_is_empty)
{
    const dxwin::surface screen = full_screen(pixel_layout::xrgb8888);
    // After clamping, each of these has zero or negative width or height: {640, 0, 700, 480}
    // becomes 640 to 640.
    const pixel_rect rects[] = {
        {10, 10, 10, 20},    // no width
        {10, 10, 20, 10},    // no height
        {20, 10, 10, 20},    // right before left
        {640, 0, 700, 480},  // wholly right of the screen (right edge exclusive)
        {0, 480, 640, 481},  // wholly below it
        {-20, -20, 0, 0},    // wholly above and left of it
    };
    for (const pixel_rect& given : rects) {
        SCOPED_TRACE(testing::Message()
                     << given.left << "," << given.top << "," << given.right << "," << given.bottom);
        EXPECT_TRUE(dxwin::is_empty(dxwin::clamp_to_surface(screen, given)));
    }
}

TEST(screen_bmp_encoding, a_part_of_the_screen_keeps_its_own_pixels)
{
    // Each pixel holds y * 16 + x, so its low byte, the blue byte of xrgb8888, reads as row then
    // column in hex: 0x23 is row 2, column 3.
    dxwin::surface screen(8, 6, pixel_layout::xrgb8888);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) screen.write_pixel(x, y, static_cast<std::uint32_t>(y * 16 + x));
    }
    // Columns 2 to 4 of rows 1 and 2: two rows of 9 bytes, padded to 12.
    const bytes file = dxwin::encode_bmp(screen, {2, 1, 5, 3});
    ASSERT_EQ(54u + 2 * 12, file.size());
    EXPECT_EQ(3u, u32_at(file, 18));
    EXPECT_EQ(2u, u32_at(file, 22));
    EXPECT_EQ((bytes{0x22, 0, 0, 0x23, 0, 0, 0x24, 0, 0, 0, 0, 0}), slice(file, 54, 12));
    // Row 2 sits at 54, row 1 at 54 + 12 = 66.
    EXPECT_EQ((bytes{0x12, 0, 0, 0x13, 0, 0, 0x14, 0, 0, 0, 0, 0}), slice(file, 66, 12));
}

TEST(screen_bmp_encoding, rows_of_8_bits_are_padded_to_four_bytes)
{
    struct width_case {
        int width;
        std::size_t row_length;
    };
    // Row length is the width rounded up to four: 1 to 4, 5 to 8, 7 to 8.
    for (const width_case& c : {width_case{1, 4}, width_case{4, 4}, width_case{5, 8}, width_case{7, 8}}) {
        SCOPED_TRACE(c.width);
        dxwin::surface screen(c.width, 3, pixel_layout::palette8);
        screen.fill(0x5A);
        const bytes file = dxwin::encode_bmp(screen, whole(screen));
        ASSERT_EQ(1078 + 3 * c.row_length, file.size());
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t at = 0; at < c.row_length; ++at) {
                // Bytes within the width hold the fill index; every byte after it is row padding
                // and must be zero.
                const std::uint8_t expected = at < static_cast<std::size_t>(c.width) ? 0x5A : 0;
                EXPECT_EQ(expected, file[1078 + row * c.row_length + at]) << row << "," << at;
            }
        }
    }
}

// Rows long enough to be stored several pixels at a time, with a tail, from an inner rectangle:
// every stored pixel is the screen pixel's blue, green and red as decode_colour gives them.
TEST(screen_bmp_encoding, long_rows_of_16_and_32_bits_keep_every_pixel_in_place)
{
    for (const pixel_layout layout : {pixel_layout::xrgb8888, pixel_layout::rgb565, pixel_layout::rgb555}) {
        dxwin::surface screen(13, 3, layout);
        // A linear congruential step, wrapping modulo 2^32, gives a fixed but varied pixel
        // sequence.
        std::uint32_t value = 0x9E3779B9;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                value = value * 1664525 + 1013904223;  // every channel bit varies from pixel to pixel
                // The 16-bit layouts take the top 16 bits of the 32-bit state.
                screen.write_pixel(x, y, value >> (layout == pixel_layout::xrgb8888 ? 0 : 16));
            }
        }
        const pixel_rect rect{1, 0, 12, 3};
        const bytes file = dxwin::encode_bmp(screen, rect);
        // Columns 1 to 11 give 11 pixels of 3 bytes, 33 bytes, stored as 36.
        const std::size_t row_length = 36;  // 11 pixels of 3 bytes, rounded up to 4
        ASSERT_EQ(54 + 3 * row_length, file.size());
        for (int y = 0; y < 3; ++y) {
            bytes expected;
            for (int x = rect.left; x < rect.right; ++x) {
                // Expectations come from decode_colour, so this checks that the encoder matches it
                // pixel by pixel rather than against fixed numbers.
                const dxwin::rgb colour = dxwin::decode_colour(layout, screen.read_pixel(x, y));
                expected.insert(expected.end(), {colour.blue, colour.green, colour.red});
            }
            expected.resize(row_length, 0);
            // Row y is stored at position 2 - y: the top row is last, at 54 + 72.
            EXPECT_EQ(expected, slice(file, 54 + static_cast<std::size_t>(2 - y) * row_length, row_length))
                << "layout " << static_cast<int>(layout) << ", row " << y;
        }
    }
}

}  // namespace
