#pragma once
// One font made from its five values: the GDI font, the memory device context it is selected
// into for rasterising, its metrics and its glyphs.
#include <windows.h>

#include <memory>

#include "platform/win32/font_values.hpp"
#include "platform/win32/glyphs.hpp"
#include "platform/win32/win32_owners.hpp"

namespace dxwin {

class font_face {
public:
    // Null when the font cannot be made: its face is installed under none of the character sets
    // tried, or GDI refuses it.
    static std::unique_ptr<font_face> make(const font_values& values);

    const font_values& values() const { return values_; }
    HFONT handle() const { return font_.get(); }
    HDC dc() const { return dc_.get(); }
    const TEXTMETRICA& metrics() const { return metrics_; }
    glyph_cache& glyphs() { return glyphs_; }

    font_face(const font_face&) = delete;
    font_face& operator=(const font_face&) = delete;

private:
    font_face(const font_values& values, unique_font font, unique_memory_dc dc);

    font_values values_;
    unique_font font_;
    unique_memory_dc dc_;
    object_selection selection_;
    TEXTMETRICA metrics_{};
    glyph_cache glyphs_;
};

}  // namespace dxwin
