#pragma once
// Glyphs of the font selected into a device context, from GDI's glyph outlines.
#include <windows.h>

#include <optional>

#include "platform/win32/glyph_bitmap.hpp"

namespace dxwin {

enum class glyph_rendering {
    solid,  // GDI's one-bit bitmap: each pixel drawn or not
    grey,   // GDI's 17-level grey bitmap
};

struct rasterised_glyph {
    glyph_bitmap bitmap;
    int advance = 0;  // to the next character's cell
};

// `code` is a single-byte character or a lead byte and its trail byte (lead << 8 | trail) of the
// ANSI code page; `ascent` is the font's, which puts the bitmap below the cell's top edge.
// Nothing when GDI gives no glyph.
std::optional<rasterised_glyph> rasterise_glyph(HDC dc, unsigned code, glyph_rendering rendering, int ascent);

// The advance alone, with nothing rasterised.
std::optional<int> glyph_advance(HDC dc, unsigned code);

}  // namespace dxwin
