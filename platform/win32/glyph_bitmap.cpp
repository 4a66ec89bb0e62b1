#include "platform/win32/glyph_bitmap.hpp"

namespace dxwin {
namespace {

bool covered(const glyph_bitmap& glyph, int column, int row)
{
    return column >= 0 && row >= 0 && column < glyph.width && row < glyph.height &&
           glyph.at(column, row) != 0;
}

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

glyph_bitmap outline_of(const glyph_bitmap& glyph)
{
    glyph_bitmap outline;
    if (glyph.width == 0 || glyph.height == 0) return outline;
    outline.left = glyph.left - 1;
    outline.top = glyph.top - 1;
    outline.width = glyph.width + 2;
    outline.height = glyph.height + 2;
    outline.coverage.resize(static_cast<std::size_t>(outline.width) *
                            static_cast<std::size_t>(outline.height));
    for (int row = 0; row < outline.height; ++row) {
        for (int column = 0; column < outline.width; ++column) {
            // Outline coordinates are glyph coordinates shifted by one.
            const int glyph_column = column - 1;
            const int glyph_row = row - 1;
            if (!covered(glyph, glyph_column, glyph_row) && next_to_covered(glyph, glyph_column, glyph_row)) {
                outline.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(outline.width) +
                                 static_cast<std::size_t>(column)] = full_coverage;
            }
        }
    }
    return outline;
}

}  // namespace dxwin
