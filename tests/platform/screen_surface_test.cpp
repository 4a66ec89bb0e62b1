/*
 * Checks the pixel surface and colour helpers behind the screen. It covers how a surface stores
 * each layout's pixels in memory and how write_pixel, read_pixel and fill use that layout. It also
 * covers how RGB channels are packed into and recovered from 16- and 32-bit values, how a colour
 * is matched to a palette entry, which layout a desktop depth selects, and what describe_surface
 * hands to GDI. Every test works on standalone surfaces and free functions, so none opens a window
 * or starts the library.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win32/surface.hpp"
#include "platform/win32/window.hpp"

namespace {

using dxwin::pixel_layout;
using dxwin::rgb;

// Copies the first count bytes of the surface storage; count must not exceed pixels.size(), since
// the iterator arithmetic is not bounds-checked.
std::vector<std::uint8_t> first_bytes(const dxwin::surface& screen, std::size_t count)
{
    return {screen.pixels.begin(), screen.pixels.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST(screen_surface, pixels_are_stored_little_endian_in_rows_padded_to_four_bytes)
{
    // One layout's expected geometry and encoding; bytes lists how value is stored, least
    // significant byte first.
    struct layout_case {
        pixel_layout layout;
        int expected_pitch_for_width_3;
        std::uint32_t value;
        std::vector<std::uint8_t> bytes;
    };
    // Pitch is the row length rounded up to a multiple of four: width 3 gives 3 bytes padded to 4
    // for palette8, 6 padded to 8 for the 16-bit layouts, and 12, already aligned, for xrgb8888.
    const layout_case cases[] = {
        {pixel_layout::palette8, 4, 0xAB, {0xAB}},
        {pixel_layout::rgb565, 8, 0x1234, {0x34, 0x12}},
        {pixel_layout::rgb555, 8, 0x7ABC, {0xBC, 0x7A}},
        {pixel_layout::xrgb8888, 12, 0x00AABBCC, {0xCC, 0xBB, 0xAA, 0x00}},
    };
    for (const layout_case& c : cases) {
        SCOPED_TRACE(dxwin::bits_per_pixel(c.layout));
        dxwin::surface screen(3, 2, c.layout);
        EXPECT_EQ(c.expected_pitch_for_width_3, screen.pitch);
        // The buffer holds two whole rows of pitch bytes, so the padding of the last row counts
        // too.
        EXPECT_EQ(static_cast<std::size_t>(c.expected_pitch_for_width_3 * 2), screen.pixels.size());

        screen.write_pixel(0, 0, c.value);
        EXPECT_EQ(c.bytes, first_bytes(screen, c.bytes.size()));
        EXPECT_EQ(c.value, screen.read_pixel(0, 0));

        // The last pixel of the second row sits after the first row's padding.
        screen.write_pixel(2, 1, c.value);
        EXPECT_EQ(c.value, screen.read_pixel(2, 1));
        // Pixel (2,1) starts at pitch plus two pixels' bytes; for rgb565 that is 8 + 2 * 2 = 12,
        // where the low byte 0x34 must land.
        EXPECT_EQ(c.bytes[0], screen.pixels[static_cast<std::size_t>(screen.pitch + 2 * c.bytes.size())]);
    }
}

TEST(screen_surface, fill_sets_every_pixel_of_every_row)
{
    for (pixel_layout layout :
         {pixel_layout::palette8, pixel_layout::rgb565, pixel_layout::rgb555, pixel_layout::xrgb8888}) {
        SCOPED_TRACE(dxwin::bits_per_pixel(layout));
        dxwin::surface screen(5, 3, layout);
        // 0x7F fits the single byte of palette8, and 0x1F0F fits every 16-bit layout as well as
        // xrgb8888, so each reads back unchanged.
        const std::uint32_t value = layout == pixel_layout::palette8 ? 0x7F : 0x1F0F;
        screen.fill(value);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) EXPECT_EQ(value, screen.read_pixel(x, y)) << x << "," << y;
        }
        screen.fill(0);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) EXPECT_EQ(0u, screen.read_pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(screen_colours, channels_are_packed_into_each_layout)
{
    struct colour_case {
        pixel_layout layout;
        rgb colour;
        std::uint32_t value;
    };
    // Each channel keeps only its top bits. For rgb565, {0x80, 0x40, 0x20} gives 0x80 >> 3 = 16
    // shifted left 11 (0x8000), 0x40 >> 2 = 16 shifted left 5 (0x0200) and 0x20 >> 3 = 4, so
    // 0x8204. rgb555 takes 5 bits of green at bit 5 and red at bit 10, so 0x4104.
    const colour_case cases[] = {
        {pixel_layout::rgb565, {255, 255, 255}, 0xFFFF},
        {pixel_layout::rgb565, {255, 0, 0}, 0xF800},
        {pixel_layout::rgb565, {0, 255, 0}, 0x07E0},
        {pixel_layout::rgb565, {0, 0, 255}, 0x001F},
        {pixel_layout::rgb565, {0x80, 0x40, 0x20}, 0x8204},
        {pixel_layout::rgb555, {255, 255, 255}, 0x7FFF},
        {pixel_layout::rgb555, {255, 0, 0}, 0x7C00},
        {pixel_layout::rgb555, {0, 255, 0}, 0x03E0},
        {pixel_layout::rgb555, {0, 0, 255}, 0x001F},
        {pixel_layout::rgb555, {0x80, 0x40, 0x20}, 0x4104},
        {pixel_layout::xrgb8888, {255, 255, 255}, 0xFFFFFF},
        {pixel_layout::xrgb8888, {0x12, 0x34, 0x56}, 0x123456},
        {pixel_layout::xrgb8888, {0, 0, 0}, 0},
    };
    for (const colour_case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << dxwin::bits_per_pixel(c.layout) << " bits, value " << std::hex << c.value);
        EXPECT_EQ(c.value, dxwin::encode_colour(c.layout, c.colour));
    }
}

TEST(screen_colours, channels_come_back_at_the_top_of_their_byte)
{
    struct decode_case {
        pixel_layout layout;
        std::uint32_t value;
        rgb colour;
    };
    // Decoding shifts each field back to the top of an 8-bit channel without filling the low bits:
    // 0x0821 in rgb565 holds red 1, green 1 and blue 1, which come back as 8, 4 and 8. The spare
    // top bit of rgb555 (0x8000) and the top byte of xrgb8888 are ignored.
    const decode_case cases[] = {
        {pixel_layout::rgb565, 0xFFFF, {248, 252, 248}},
        {pixel_layout::rgb565, 0xF800, {248, 0, 0}},
        {pixel_layout::rgb565, 0x07E0, {0, 252, 0}},
        {pixel_layout::rgb565, 0x0821, {8, 4, 8}},
        {pixel_layout::rgb555, 0x7FFF, {248, 248, 248}},
        {pixel_layout::rgb555, 0x7C00, {248, 0, 0}},
        {pixel_layout::rgb555, 0x8000, {0, 0, 0}},
        {pixel_layout::rgb555, 0x0421, {8, 8, 8}},
        {pixel_layout::xrgb8888, 0xFF123456, {0x12, 0x34, 0x56}},
    };
    for (const decode_case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << dxwin::bits_per_pixel(c.layout) << " bits, value " << std::hex << c.value);
        const rgb colour = dxwin::decode_colour(c.layout, c.value);
        EXPECT_EQ(c.colour.red, colour.red);
        EXPECT_EQ(c.colour.green, colour.green);
        EXPECT_EQ(c.colour.blue, colour.blue);
    }
}

TEST(screen_colours, nearest_palette_entry_has_the_smallest_squared_distance_and_lowest_index_on_a_tie)
{
    std::array<rgb, 256> palette{};  // all black
    palette[10] = {250, 250, 250};
    palette[20] = {255, 255, 255};
    palette[30] = {255, 255, 255};
    palette[40] = {200, 0, 0};
    palette[50] = {0, 0, 200};

    EXPECT_EQ(20, dxwin::nearest_palette_index(palette, {255, 255, 255}));  // exact, twice: the lower
    // Squared distance from {251, 251, 251} is 3 to entry 10 but 12 to the white entries, so 10
    // wins.
    EXPECT_EQ(10, dxwin::nearest_palette_index(palette, {251, 251, 251}));
    EXPECT_EQ(0, dxwin::nearest_palette_index(palette, {0, 0, 0}));  // every black entry ties
    EXPECT_EQ(40, dxwin::nearest_palette_index(palette, {180, 10, 0}));
    // 20000 away from black, from (200, 0, 0) and from (0, 0, 200): the lowest index wins.
    EXPECT_EQ(0, dxwin::nearest_palette_index(palette, {100, 0, 100}));
    // Moving one step off the tie decides it: 19602 to entry 40, against 20002 to black and 20402
    // to entry 50.
    EXPECT_EQ(40, dxwin::nearest_palette_index(palette, {101, 0, 99}));
}

TEST(screen_display, the_desktop_depth_decides_the_layout)
{
    struct display_case {
        int bits;
        DWORD green_mask;
        pixel_layout layout;
    };
    // At 8 bits or fewer the layout is palette8; at 16 bits the green mask tells 565 from 555; 15
    // bits is 555; 24 and 32 bits both give xrgb8888, whatever the mask.
    const display_case cases[] = {
        {8, 0, pixel_layout::palette8},           {4, 0, pixel_layout::palette8},
        {16, 0x07E0, pixel_layout::rgb565},       {16, 0x03E0, pixel_layout::rgb555},
        {15, 0x03E0, pixel_layout::rgb555},       {24, 0, pixel_layout::xrgb8888},
        {32, 0x0000FF00, pixel_layout::xrgb8888},
    };
    for (const display_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, green mask " << std::hex << c.green_mask);
        EXPECT_EQ(c.layout, dxwin::layout_for_display(c.bits, c.green_mask));
    }
}

TEST(screen_presenting, gdi_reads_the_surface_top_down_with_its_own_masks_or_palette)
{
    dxwin::surface screen565(640, 480, pixel_layout::rgb565);
    const dxwin::surface_bitmap_info info565 = dxwin::describe_surface(screen565);
    EXPECT_EQ(640, info565.header.biWidth);
    // A negative height tells GDI the rows run top-down, matching the surface, whose row 0 comes
    // first in memory.
    EXPECT_EQ(-480, info565.header.biHeight);
    EXPECT_EQ(16, info565.header.biBitCount);
    // The 16-bit layouts use BI_BITFIELDS, with the red, green and blue masks stored as three
    // DWORDs where the colour table starts.
    EXPECT_EQ(static_cast<DWORD>(BI_BITFIELDS), info565.header.biCompression);
    const DWORD* masks565 = reinterpret_cast<const DWORD*>(info565.colours);
    EXPECT_EQ(0xF800u, masks565[0]);
    EXPECT_EQ(0x07E0u, masks565[1]);
    EXPECT_EQ(0x001Fu, masks565[2]);

    const dxwin::surface_bitmap_info info555 = dxwin::describe_surface({4, 4, pixel_layout::rgb555});
    const DWORD* masks555 = reinterpret_cast<const DWORD*>(info555.colours);
    EXPECT_EQ(0x7C00u, masks555[0]);
    EXPECT_EQ(0x03E0u, masks555[1]);
    EXPECT_EQ(0x001Fu, masks555[2]);

    const dxwin::surface_bitmap_info info32 = dxwin::describe_surface({4, 4, pixel_layout::xrgb8888});
    EXPECT_EQ(32, info32.header.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), info32.header.biCompression);

    dxwin::surface screen8(4, 4, pixel_layout::palette8);
    screen8.palette[0] = {1, 2, 3};
    screen8.palette[255] = {250, 251, 252};
    const dxwin::surface_bitmap_info info8 = dxwin::describe_surface(screen8);
    EXPECT_EQ(8, info8.header.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), info8.header.biCompression);
    // A palette surface passes all 256 entries as RGBQUADs, whose byte order is blue, green, red.
    EXPECT_EQ(256u, info8.header.biClrUsed);
    EXPECT_EQ(3, info8.colours[0].rgbBlue);
    EXPECT_EQ(2, info8.colours[0].rgbGreen);
    EXPECT_EQ(1, info8.colours[0].rgbRed);
    EXPECT_EQ(252, info8.colours[255].rgbBlue);
    EXPECT_EQ(250, info8.colours[255].rgbRed);
}

}  // namespace
