#pragma once
// A rasterised glyph as coverage levels, placed relative to the top-left of its character cell.
#include <cstdint>
#include <vector>

namespace dxwin {

// GDI's grey glyphs have 17 levels, 0 to 16; a one-bit glyph uses 0 and 16 only.
constexpr std::uint8_t full_coverage = 16;

struct glyph_bitmap {
    int left = 0;  // of the bitmap's first column, from the cell's left edge
    int top = 0;   // of the bitmap's first row, from the cell's top edge
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height levels, row by row

    std::uint8_t at(int column, int row) const
    {
        return coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(column)];
    }
};

// The glyph's one-pixel outline at full coverage: every pixel 8-adjacent to a covered pixel of
// the glyph that is not covered itself. It reaches one pixel beyond the glyph on each side.
glyph_bitmap outline_of(const glyph_bitmap& glyph);

}  // namespace dxwin
