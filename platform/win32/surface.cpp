#include "platform/win32/surface.hpp"

#include <cstring>

namespace dxwin {

namespace {

int bytes_per_pixel(pixel_layout layout)
{
    return bits_per_pixel(layout) / 8;
}

// Rows start on 4-byte boundaries so that a surface can be handed to GDI as it is.
int row_pitch(int width, pixel_layout layout)
{
    return (width * bytes_per_pixel(layout) + 3) / 4 * 4;
}

int squared(int value)
{
    return value * value;
}

}  // namespace

int bits_per_pixel(pixel_layout layout)
{
    switch (layout) {
        case pixel_layout::palette8:
            return 8;
        case pixel_layout::rgb565:
        case pixel_layout::rgb555:
            return 16;
        case pixel_layout::xrgb8888:
            return 32;
    }
    return 32;
}

surface::surface(int width, int height, pixel_layout layout)
    : width(width),
      height(height),
      layout(layout),
      pitch(row_pitch(width, layout)),
      pixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height))
{
}

std::uint32_t surface::read_pixel(int x, int y) const
{
    const int size = bytes_per_pixel(layout);
    const std::uint8_t* at = pixels.data() + static_cast<std::size_t>(y) * pitch + x * size;
    std::uint32_t value = 0;
    for (int byte = size - 1; byte >= 0; --byte) value = (value << 8) | at[byte];
    return value;
}

void surface::write_pixel(int x, int y, std::uint32_t value)
{
    const int size = bytes_per_pixel(layout);
    std::uint8_t* at = pixels.data() + static_cast<std::size_t>(y) * pitch + x * size;
    for (int byte = 0; byte < size; ++byte) at[byte] = static_cast<std::uint8_t>(value >> (8 * byte));
}

void surface::fill(std::uint32_t value)
{
    if (height <= 0 || width <= 0) return;
    // One row is written pixel by pixel, the others are copies of it.
    for (int x = 0; x < width; ++x) write_pixel(x, 0, value);
    for (int y = 1; y < height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * pitch, pixels.data(),
                    static_cast<std::size_t>(pitch));
    }
}

std::uint32_t encode_colour(pixel_layout layout, rgb colour)
{
    const std::uint32_t red = colour.red;
    const std::uint32_t green = colour.green;
    const std::uint32_t blue = colour.blue;
    switch (layout) {
        case pixel_layout::rgb565:
            return (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3;
        case pixel_layout::rgb555:
            return (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3;
        case pixel_layout::xrgb8888:
            return red << 16 | green << 8 | blue;
        case pixel_layout::palette8:
            break;  // needs the palette: see nearest_palette_index
    }
    return 0;
}

rgb decode_colour(pixel_layout layout, std::uint32_t value)
{
    switch (layout) {
        case pixel_layout::rgb565:
            return {static_cast<std::uint8_t>((value >> 11 & 0x1F) << 3),
                    static_cast<std::uint8_t>((value >> 5 & 0x3F) << 2),
                    static_cast<std::uint8_t>((value & 0x1F) << 3)};
        case pixel_layout::rgb555:
            return {static_cast<std::uint8_t>((value >> 10 & 0x1F) << 3),
                    static_cast<std::uint8_t>((value >> 5 & 0x1F) << 3),
                    static_cast<std::uint8_t>((value & 0x1F) << 3)};
        case pixel_layout::xrgb8888:
            return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                    static_cast<std::uint8_t>(value)};
        case pixel_layout::palette8:
            break;  // needs the palette
    }
    return {};
}

int nearest_palette_index(const std::array<rgb, 256>& palette, rgb colour)
{
    int best_index = 0;
    int best_distance = -1;
    for (int index = 0; index < static_cast<int>(palette.size()); ++index) {
        const rgb& entry = palette[static_cast<std::size_t>(index)];
        const int distance = squared(entry.red - colour.red) + squared(entry.green - colour.green) +
                             squared(entry.blue - colour.blue);
        // Strictly smaller: on a tie the lower index stays.
        if (best_distance < 0 || distance < best_distance) {
            best_index = index;
            best_distance = distance;
        }
    }
    return best_index;
}

}  // namespace dxwin
