#pragma once
// The glyphs of a font: rasterised from GDI's glyph outlines once per character, kept with the
// font, and drawn as text onto a surface, which is what the library's two text operations
// (platform/dxlib.hpp) do with the draw target.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/win32/glyph_compositing.hpp"
#include "platform/win32/surface.hpp"

namespace dxwin {

class font_face;

enum class glyph_rendering {
    solid,  // GDI's one-bit bitmap: each pixel drawn or not
    grey,   // GDI's 17-level grey bitmap
};

struct rasterised_glyph {
    glyph_bitmap bitmap;
    int advance = 0;  // to the next character's cell
};

struct cached_glyph {
    rasterised_glyph glyph;
    std::optional<glyph_bitmap> outline;  // made on first use
};

// The glyphs of one font. A character `code` is a single byte or a lead byte and its trail byte
// (lead << 8 | trail) of the ANSI code page.
class glyph_cache {
public:
    // The glyph, rasterised from the font selected into `dc` on first use; null when GDI gives
    // none (asked once only). `ascent` is the font's, which puts the bitmap below the cell's top.
    cached_glyph* find_or_rasterise(HDC dc, unsigned code, glyph_rendering rendering, int ascent);

    // The glyph's advance without rasterising it; 0 when GDI gives none.
    int advance(HDC dc, unsigned code);

    // How many glyphs have been rasterised so far; one that memory ran out for is not counted
    // (nothing of it is kept, and it is rasterised again at its next use).
    int rasterisations() const { return rasterisations_; }

private:
    std::unordered_map<std::uint32_t, std::optional<cached_glyph>> glyphs_;
    std::unordered_map<unsigned, int> advances_;
    int rasterisations_ = 0;
};

// Draws `text` (bytes of code page 932) with the top-left of its first character's cell at
// (x, y), the characters left to right by their advance, in `colour`; a font with the edge bit
// gets a one-pixel outline in `edge_colour`. Both are pixel values of the surface's layout. A
// palette cannot blend, so there the anti-aliased bit is not used. Characters whose cells, with
// the outline's pixel around them, lie wholly outside the surface are neither rasterised nor drawn.
void draw_text(surface& target, int x, int y, const char* text, std::uint32_t colour,
               std::uint32_t edge_colour, font_face& font);

}  // namespace dxwin
