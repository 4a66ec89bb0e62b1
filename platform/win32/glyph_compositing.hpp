#pragma once
// A glyph as coverage levels and putting it onto a surface: plain memory work, with no GDI, so
// that it is tested without fonts or a window.
#include <cstdint>
#include <vector>

#include "platform/win32/surface.hpp"

namespace dxwin {

// GDI's grey glyphs have 17 levels, 0 to 16; a one-bit glyph uses 0 and 16 only.
constexpr std::uint8_t full_coverage = 16;

// Columns first_column to end_column (exclusive) of one row, all covered.
struct coverage_run {
    int row = 0;
    int first_column = 0;
    int end_column = 0;
};

class glyph_bitmap {
public:
    glyph_bitmap() = default;
    // `coverage` holds width * height levels, row by row; left and top are the offsets of the
    // bitmap's first column and row from the cell's top-left.
    glyph_bitmap(int left, int top, int width, int height, std::vector<std::uint8_t> coverage);

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t at(int column, int row) const { return coverage_[index(column, row)]; }
    const std::uint8_t* row_levels(int row) const { return coverage_.data() + index(0, row); }
    // The covered pixels, row by row, so that drawing skips the empty ones.
    const std::vector<coverage_run>& runs() const { return runs_; }

private:
    std::size_t index(int column, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(column);
    }

    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> coverage_;
    std::vector<coverage_run> runs_;
};

// The glyph's one-pixel outline at full coverage: every pixel 8-adjacent to a covered pixel of
// the glyph that is not covered itself. It reaches one pixel beyond the glyph on each side.
glyph_bitmap outline_of(const glyph_bitmap& glyph);

// --- onto a surface ---
// (x, y) is the top-left of the glyph's character cell; whatever falls outside the surface is
// left out.

// Every covered pixel becomes `pixel`, a pixel value of the surface's layout, whatever its level.
void draw_solid(surface& target, int x, int y, const glyph_bitmap& glyph, std::uint32_t pixel);

// `pixel` is blended over the surface by level/16 per channel. On a palette, which cannot blend,
// every covered pixel becomes `pixel`.
void draw_blended(surface& target, int x, int y, const glyph_bitmap& glyph, std::uint32_t pixel);

}  // namespace dxwin
