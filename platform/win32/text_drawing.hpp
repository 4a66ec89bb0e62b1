#pragma once
// Drawing a text in a font onto a surface.
#include <cstdint>

#include "platform/win32/font_face.hpp"
#include "platform/win32/surface.hpp"

namespace dxwin {

// Font type bits; the others are ignored.
constexpr int font_type_edge = 1;
constexpr int font_type_antialiased = 2;

// Draws `text` (bytes of code page 932) with the top-left of its first character's cell at
// (x, y), the characters left to right by their advance, in `colour`; a font with the edge bit
// gets a one-pixel outline in `edge_colour`. Both are pixel values of the surface's layout. A
// palette cannot blend, so there the anti-aliased bit is not used. Characters whose cells, with
// the outline's pixel around them, lie wholly outside the surface are neither rasterised nor drawn.
void draw_text(surface& target, int x, int y, const char* text, std::uint32_t colour,
               std::uint32_t edge_colour, font_face& font);

}  // namespace dxwin
