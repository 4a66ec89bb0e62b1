#include "platform/win32/bmp_encoding.hpp"

#include <algorithm>
#include <cstring>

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

// The stored pixel as blue | green << 8 | red << 16, each channel at the top of its byte with the
// low bits 0, as decode_colour gives them.
struct bgr_of_xrgb8888 {
    static constexpr std::size_t bytes = 4;
    static std::uint32_t bgr(const std::uint8_t* pixel)
    {
        std::uint32_t value;
        std::memcpy(&value, pixel, sizeof value);
        return value & 0xFFFFFF;
    }
};

// A 16-bit pixel's blue | green << 8 | red << 16 from its value.
constexpr std::uint32_t bgr_565(std::uint32_t value)
{
    return (value & 0x1F) << 3 | (value >> 5 & 0x3F) << 10 | (value >> 11 & 0x1F) << 19;
}

constexpr std::uint32_t bgr_555(std::uint32_t value)
{
    return (value & 0x1F) << 3 | (value >> 5 & 0x1F) << 11 | (value >> 10 & 0x1F) << 19;
}

// What the low and what the high byte of a 16-bit pixel give: each channel bit comes from one of
// the two bytes, so a pixel is the two parts or-ed, two table reads in place of the shifts.
struct byte_parts {
    std::array<std::uint32_t, 256> low{};
    std::array<std::uint32_t, 256> high{};
};

template <std::uint32_t (*Bgr)(std::uint32_t)>
constexpr byte_parts parts_of()
{
    byte_parts parts;
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        parts.low[byte] = Bgr(byte);
        parts.high[byte] = Bgr(byte << 8);
    }
    return parts;
}

template <std::uint32_t (*Bgr)(std::uint32_t)>
struct bgr_of_16_bits {
    static constexpr std::size_t bytes = 2;
    static constexpr byte_parts parts = parts_of<Bgr>();
    static std::uint32_t bgr(const std::uint8_t* pixel) { return parts.low[pixel[0]] | parts.high[pixel[1]]; }
};

using bgr_of_rgb565 = bgr_of_16_bits<bgr_565>;
using bgr_of_rgb555 = bgr_of_16_bits<bgr_555>;

// Three bytes a pixel, blue, green, red; a plain loop with no call in it, which the compiler
// widens.
template <typename Layout>
void write_bgr_row(std::uint8_t* __restrict out, const std::uint8_t* __restrict in, int count)
{
    for (int x = 0; x < count; ++x, in += Layout::bytes, out += 3) {
        const std::uint32_t pixel = Layout::bgr(in);
        out[0] = static_cast<std::uint8_t>(pixel);
        out[1] = static_cast<std::uint8_t>(pixel >> 8);
        out[2] = static_cast<std::uint8_t>(pixel >> 16);
    }
}

// One stored row from the screen row y, a whole row at a time; the fill bytes stay as they are (zero).
void write_row(std::uint8_t* out, const surface& screen, int y, int left, int right)
{
    const std::uint8_t* row = screen.pixels.data() + static_cast<std::size_t>(y) * screen.pitch;
    const int count = right - left;
    switch (screen.layout) {
        case pixel_layout::palette8:
            std::memcpy(out, row + left, static_cast<std::size_t>(count));
            break;
        case pixel_layout::xrgb8888:
            write_bgr_row<bgr_of_xrgb8888>(out, row + left * bgr_of_xrgb8888::bytes, count);
            break;
        case pixel_layout::rgb565:
            write_bgr_row<bgr_of_rgb565>(out, row + left * bgr_of_rgb565::bytes, count);
            break;
        case pixel_layout::rgb555:
            write_bgr_row<bgr_of_rgb555>(out, row + left * bgr_of_rgb555::bytes, count);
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
