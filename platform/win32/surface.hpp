#pragma once
// The drawing screens: surfaces in memory of the desktop's depth, the display format they take,
// and how colours are encoded in them. Rows are stored top-down, `pitch` bytes each, pixels
// little-endian.
#include <array>
#include <cstdint>
#include <vector>

namespace dxwin {

enum class pixel_layout {
    palette8,  // 8 bits: an index into `palette`
    rgb565,    // 16 bits: red 15-11, green 10-5, blue 4-0
    rgb555,    // 16 bits: red 14-10, green 9-5, blue 4-0
    xrgb8888,  // 32 bits: blue, green, red, unused byte in memory order
};

struct rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

int bits_per_pixel(pixel_layout layout);

struct surface {
    int width = 0;
    int height = 0;
    pixel_layout layout = pixel_layout::xrgb8888;
    int pitch = 0;  // bytes per row
    std::vector<std::uint8_t> pixels;
    std::array<rgb, 256> palette{};  // meaningful for palette8 only

    surface() = default;
    surface(int width, int height, pixel_layout layout);  // all pixels 0

    std::uint32_t read_pixel(int x, int y) const;         // x, y within the surface
    void write_pixel(int x, int y, std::uint32_t value);  // x, y within the surface
    void fill(std::uint32_t value);
};

// The pixel value of a colour in a 16- or 32-bit layout (white sets every channel bit).
std::uint32_t encode_colour(pixel_layout layout, rgb colour);

// The channels of a 16- or 32-bit pixel, each moved to the top of its byte with the low bits 0
// (a 5-bit value v gives v * 8, a 6-bit value v * 4).
rgb decode_colour(pixel_layout layout, std::uint32_t value);

// The index of the palette entry nearest to the colour: smallest sum of squared differences,
// the lowest index on a tie.
int nearest_palette_index(const std::array<rgb, 256>& palette, rgb colour);

// The pixel layout (and for 8 bits the palette) of the desktop, which the drawing screens take.
struct display_format {
    pixel_layout layout = pixel_layout::xrgb8888;
    std::array<rgb, 256> palette{};  // the display's palette when layout is palette8
};

// 8 bits or fewer: the palette; 15 bits and 16 bits by their green mask (6 bits: 5:6:5, else
// 5:5:5); 24 bits counts as 32.
pixel_layout layout_for_display(int bits_per_pixel, std::uint32_t green_mask);

display_format query_display_format();

}  // namespace dxwin
