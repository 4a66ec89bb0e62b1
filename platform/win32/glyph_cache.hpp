#pragma once
// The glyphs of one font, rasterised once per character and rendering and kept with the font.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/win32/glyph_rasterizer.hpp"

namespace dxwin {

struct cached_glyph {
    rasterised_glyph glyph;
    std::optional<glyph_bitmap> outline;  // made on first use
};

class glyph_cache {
public:
    // The glyph, rasterised from the font selected into `dc` on first use; null when GDI gives
    // none (asked once only).
    cached_glyph* find_or_rasterise(HDC dc, unsigned code, glyph_rendering rendering, int ascent);

    // The glyph's advance without rasterising it; 0 when GDI gives none.
    int advance(HDC dc, unsigned code);

    // How many glyphs have been rasterised so far.
    int rasterisations() const { return rasterisations_; }

private:
    std::unordered_map<std::uint32_t, std::optional<cached_glyph>> glyphs_;
    std::unordered_map<unsigned, int> advances_;
    int rasterisations_ = 0;
};

}  // namespace dxwin
