#pragma once
// The five values a font is made from.
#include <string>

namespace dxwin {

constexpr int default_font_size = 16;
constexpr int default_font_thickness = 6;
constexpr int default_font_type = 0;
constexpr int default_charset_index = 1;

struct font_values {
    std::string face_name;  // empty: the font mapper's choice
    int size = default_font_size;
    int thickness = default_font_thickness;
    int type = default_font_type;
    int charset_index = default_charset_index;
};

}  // namespace dxwin
