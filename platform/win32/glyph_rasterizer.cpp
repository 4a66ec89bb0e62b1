/*
 * Rasterises a glyph with two GetGlyphOutlineA calls: the first gets the metrics and the buffer
 * size, and the second fills the buffer. The bitmap is then unpacked from GDI's padded rows, one
 * bit or one byte per pixel, into one level byte per pixel. glyph_advance asks for metrics only.
 */
#include "platform/win32/glyph_rasterizer.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace dxwin {
namespace {

// Each MAT2 entry is a FIXED of {fraction, integer}, so {0, 1} is 1.0 and the matrix leaves glyphs
// untransformed.
const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// GDI pads every row of a glyph bitmap to four bytes.
std::size_t padded_row_bytes(std::size_t bytes)
{
    // Rounds up to a multiple of four, for example 5 bytes to 8.
    return (bytes + 3) / 4 * 4;
}

std::size_t row_bytes(glyph_rendering rendering, int width)
{
    const auto pixels = static_cast<std::size_t>(width);
    // One-bit rows hold eight pixels a byte. For example, width 10 takes 2 bytes, padded to 4; a
    // grey row of width 10 takes 10 bytes, padded to 12.
    return padded_row_bytes(rendering == glyph_rendering::solid ? (pixels + 7) / 8 : pixels);
}

std::uint8_t level_at(glyph_rendering rendering, const std::uint8_t* row, int column)
{
    if (rendering == glyph_rendering::grey) {
        // Any byte above 16 is held to full_coverage, so levels never exceed what blending
        // expects.
        return row[column] > full_coverage ? full_coverage : row[column];
    }
    // The most significant bit comes first. For example, column 10 is bit 5 of byte 1.
    const bool set = (row[column / 8] >> (7 - column % 8)) & 1;
    return set ? full_coverage : 0;
}

}  // namespace

std::optional<rasterised_glyph> rasterise_glyph(HDC dc, unsigned code, glyph_rendering rendering, int ascent)
{
    const UINT format = rendering == glyph_rendering::solid ? GGO_BITMAP : GGO_GRAY4_BITMAP;
    GLYPHMETRICS metrics{};
    const DWORD size = GetGlyphOutlineA(dc, code, format, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR) return std::nullopt;

    rasterised_glyph glyph;
    glyph.advance = metrics.gmCellIncX;
    if (size == 0) return glyph;  // a blank such as the space: an advance and no pixels

    std::vector<std::uint8_t> buffer(size);
    if (GetGlyphOutlineA(dc, code, format, &metrics, size, buffer.data(), &identity) == GDI_ERROR) {
        return std::nullopt;
    }
    const int width = static_cast<int>(metrics.gmBlackBoxX);
    const int height = static_cast<int>(metrics.gmBlackBoxY);
    const std::size_t pitch = row_bytes(rendering, width);
    // Refuses a buffer shorter than the black box implies, so the unpacking below stays inside it.
    if (pitch * static_cast<std::size_t>(height) > buffer.size()) return std::nullopt;

    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* source = buffer.data() + pitch * static_cast<std::size_t>(row);
        for (int column = 0; column < width; ++column) {
            coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(column)] = level_at(rendering, source, column);
        }
    }
    // gmptGlyphOrigin.y is measured upward from the baseline, so top is ascent minus it. For
    // example, ascent 14 and origin y 10 put the bitmap's top 4 pixels below the cell's top.
    glyph.bitmap = glyph_bitmap(metrics.gmptGlyphOrigin.x, ascent - metrics.gmptGlyphOrigin.y, width, height,
                                std::move(coverage));
    return glyph;
}

std::optional<int> glyph_advance(HDC dc, unsigned code)
{
    GLYPHMETRICS metrics{};
    if (GetGlyphOutlineA(dc, code, GGO_METRICS, &metrics, 0, nullptr, &identity) == GDI_ERROR) {
        return std::nullopt;
    }
    return metrics.gmCellIncX;
}

}  // namespace dxwin
