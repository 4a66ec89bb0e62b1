/*
 * Builds glyph bitmaps and their outlines from coverage levels. The constructor fixes the level
 * buffer at width times height and records each row's runs of nonzero levels, so drawing can skip
 * empty pixels. outline_of reads a glyph only through the bounds-checked covered test and returns
 * a new bitmap two pixels wider and taller, shifted one pixel up and left.
 */
#include "platform/win32/glyph_bitmap.hpp"

#include <utility>

namespace dxwin {
namespace {

// Coordinates outside the bitmap count as uncovered, so the outline pass may probe one pixel past
// each edge.
bool covered(const glyph_bitmap& glyph, int column, int row)
{
    return column >= 0 && row >= 0 && column < glyph.width() && row < glyph.height() &&
           glyph.at(column, row) != 0;
}

// Tests the whole 3 by 3 block, the pixel itself included; outline_of rules that case out by
// testing covered first.
bool next_to_covered(const glyph_bitmap& glyph, int column, int row)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (covered(glyph, column + dx, row + dy)) return true;
        }
    }
    return false;
}

}  // namespace

glyph_bitmap::glyph_bitmap(int left, int top, int width, int height, std::vector<std::uint8_t> coverage)
    : left_(left), top_(top), width_(width), height_(height), coverage_(std::move(coverage))
{
    // Pads with zero levels, or drops surplus ones, so that at() and row_levels() stay inside the
    // buffer whatever size was passed.
    coverage_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int row = 0; row < height_; ++row) {
        const std::uint8_t* levels = row_levels(row);
        int column = 0;
        // Skips zero levels, then collects nonzero ones. For example, row levels 0 5 16 0 9 give
        // the runs [1,3) and [4,5).
        while (column < width_) {
            while (column < width_ && levels[column] == 0) ++column;
            const int first = column;
            while (column < width_ && levels[column] != 0) ++column;
            if (column > first) runs_.push_back({row, first, column});
        }
    }
}

glyph_bitmap outline_of(const glyph_bitmap& glyph)
{
    // An empty glyph gives an empty bitmap, not a 2 by 2 bitmap of nothing.
    if (glyph.width() == 0 || glyph.height() == 0) return glyph_bitmap{};
    const int width = glyph.width() + 2;
    const int height = glyph.height() + 2;
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Outline coordinates are glyph coordinates shifted by one.
            const int glyph_column = column - 1;
            const int glyph_row = row - 1;
            if (!covered(glyph, glyph_column, glyph_row) && next_to_covered(glyph, glyph_column, glyph_row)) {
                coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(column)] = full_coverage;
            }
        }
    }
    return glyph_bitmap(glyph.left() - 1, glyph.top() - 1, width, height, std::move(coverage));
}

}  // namespace dxwin
