#pragma once
// The library's fonts: a font made from its five values (face name, size, thickness, type,
// character-set index) through the Windows font mapper, the table that reaches fonts by handle,
// and which of them is the default font that the font operations make anew.
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "platform/dxlib.hpp"
#include "platform/win32/glyphs.hpp"
#include "platform/win32/win32_owners.hpp"

namespace dxwin {

constexpr int default_font_size = 16;
constexpr int default_font_thickness = 6;
constexpr int default_font_type = 0;
constexpr int default_charset_index = dxlib::charset_shift_jis;

// The five values a font is made from.
struct font_values {
    std::string face_name;  // empty: the font mapper's choice
    int size = default_font_size;
    int thickness = default_font_thickness;
    int type = default_font_type;
    int charset_index = default_charset_index;
};

// What is asked of the font mapper for the values with the given character set: the weight is
// the thickness times 100, held to the range of LONG; a face name longer than GDI names faces
// is left out.
LOGFONTA font_request(const font_values& values, BYTE charset);

// One font made from its five values: the GDI font, the memory device context it is selected
// into for rasterising, its metrics and its glyphs.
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

constexpr int no_font = -1;

// The running library's fonts by handle, and which of them is the default font that the font
// operations make anew. Made at the library's start with the default font of the start's values
// (no face name, size 16, thickness 6, type 0, character-set index 1); every font and cached
// glyph is released with it at the end.
class font_table {
public:
    font_table();
    font_table(const font_table&) = delete;
    font_table& operator=(const font_table&) = delete;

    // no_font when there is none.
    int default_handle() const { return default_handle_; }
    const font_values& default_values() const { return default_values_; }
    // The font of a handle, or null.
    font_face* find(int handle);

    // Makes the default font anew from `values`. False when it cannot be made: the font before
    // it stays, with its values.
    bool remake_default(const font_values& values);

private:
    std::map<int, std::unique_ptr<font_face>> fonts_;
    int next_handle_ = 0;
    int default_handle_ = no_font;
    font_values default_values_;
};

// The running library's default font handle, or no_font when there is none or the library is
// not running.
int default_font_handle();

// The font of a handle in the running library, or null.
font_face* find_font(int handle);

}  // namespace dxwin
