#include "platform/win32/bmp_encoding.hpp"

#include <algorithm>

namespace dxwin {

namespace {

constexpr std::size_t headers_size = 14 + 40;
constexpr std::size_t palette_size = 256 * 4;

bool has_palette(pixel_layout layout)
{
    return layout == pixel_layout::palette8;
}

int stored_bits_per_pixel(pixel_layout layout)
{
    return has_palette(layout) ? 8 : 24;
}

std::size_t stored_row_length(pixel_layout layout, int width)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * (stored_bits_per_pixel(layout) / 8);
    return (bytes + 3) / 4 * 4;
}

std::size_t pixel_rows_offset(pixel_layout layout)
{
    return headers_size + (has_palette(layout) ? palette_size : 0);
}

class little_endian_writer {
public:
    explicit little_endian_writer(std::uint8_t* at) : at_(at) {}

    void bytes(const char* text, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) *at_++ = static_cast<std::uint8_t>(text[i]);
    }
    void u8(std::uint32_t value) { *at_++ = static_cast<std::uint8_t>(value); }
    void u16(std::uint32_t value)
    {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value)
    {
        u16(value);
        u16(value >> 16);
    }

private:
    std::uint8_t* at_;
};

void write_headers(std::uint8_t* at, pixel_layout layout, int width, int height)
{
    little_endian_writer out(at);
    out.bytes("BM", 2);
    out.u32(static_cast<std::uint32_t>(bmp_file_size(layout, width, height)));
    out.u16(0);
    out.u16(0);
    out.u32(static_cast<std::uint32_t>(pixel_rows_offset(layout)));
    out.u32(40);
    out.u32(static_cast<std::uint32_t>(width));
    out.u32(static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
    out.u16(1);
    out.u16(static_cast<std::uint32_t>(stored_bits_per_pixel(layout)));
    for (int field = 0; field < 6; ++field) out.u32(0);  // no compression, sizes and colour counts 0
}

void write_palette(std::uint8_t* at, const std::array<rgb, 256>& palette)
{
    little_endian_writer out(at);
    for (const rgb& entry : palette) {
        out.u8(entry.blue);
        out.u8(entry.green);
        out.u8(entry.red);
        out.u8(0);
    }
}

// One stored row from the screen row y; the fill bytes stay as they are (zero).
void write_row(std::uint8_t* out, const surface& screen, int y, int left, int right)
{
    const std::uint8_t* row = screen.pixels.data() + static_cast<std::size_t>(y) * screen.pitch;
    switch (screen.layout) {
        case pixel_layout::palette8:
            std::copy(row + left, row + right, out);
            break;
        case pixel_layout::xrgb8888:
            for (int x = left; x < right; ++x) {
                const std::uint8_t* pixel = row + x * 4;
                *out++ = pixel[0];
                *out++ = pixel[1];
                *out++ = pixel[2];
            }
            break;
        case pixel_layout::rgb565:
        case pixel_layout::rgb555:
            for (int x = left; x < right; ++x) {
                const rgb colour = decode_colour(screen.layout, screen.read_pixel(x, y));
                *out++ = colour.blue;
                *out++ = colour.green;
                *out++ = colour.red;
            }
            break;
    }
}

}  // namespace

pixel_rect clamp_to_surface(const surface& screen, pixel_rect rect)
{
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, screen.width);
    rect.bottom = std::min(rect.bottom, screen.height);
    return rect;
}

bool is_empty(pixel_rect rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

std::size_t bmp_file_size(pixel_layout layout, int width, int height)
{
    return pixel_rows_offset(layout) + stored_row_length(layout, width) * static_cast<std::size_t>(height);
}

std::vector<std::uint8_t> encode_bmp(const surface& screen, pixel_rect rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    std::vector<std::uint8_t> file(bmp_file_size(screen.layout, width, height));

    write_headers(file.data(), screen.layout, width, height);
    if (has_palette(screen.layout)) write_palette(file.data() + headers_size, screen.palette);

    const std::size_t row_length = stored_row_length(screen.layout, width);
    std::uint8_t* stored = file.data() + pixel_rows_offset(screen.layout);
    for (int y = rect.bottom - 1; y >= rect.top; --y) {
        write_row(stored, screen, y, rect.left, rect.right);
        stored += row_length;
    }
    return file;
}

}  // namespace dxwin
