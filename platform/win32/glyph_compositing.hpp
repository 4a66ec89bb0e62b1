#pragma once
// Putting a glyph onto a surface. (x, y) is the top-left of the glyph's character cell; whatever
// falls outside the surface is left out.
#include <cstdint>

#include "platform/win32/glyph_bitmap.hpp"
#include "platform/win32/surface.hpp"

namespace dxwin {

// Every covered pixel becomes `pixel`, a pixel value of the surface's layout, whatever its level.
void draw_solid(surface& target, int x, int y, const glyph_bitmap& glyph, std::uint32_t pixel);

// `pixel` is blended over the surface by level/16 per channel. On a palette, which cannot blend,
// every covered pixel becomes `pixel`.
void draw_blended(surface& target, int x, int y, const glyph_bitmap& glyph, std::uint32_t pixel);

}  // namespace dxwin
