// The game library's font and text operations on the default font.
#include <cstdint>
#include <cstring>

#include "platform/dxlib.hpp"
#include "platform/win32/backend.hpp"
#include "platform/win32/font_request.hpp"
#include "platform/win32/font_state.hpp"
#include "platform/win32/stage_clock.hpp"
#include "platform/win32/text_drawing.hpp"

namespace {

// -1 passed to SetFontSize, SetFontThickness or ChangeFontType asks for the built-in default
// rather than a value. The results are 0 or -1, so `refused` shares the value -1 without sharing
// the meaning.
constexpr int stands_for_default = -1;
constexpr int applied = 0;
constexpr int refused = -1;

// For example, SetFontSize(-1) gives 16 (default_font_size) and SetFontSize(20) gives 20. Any
// other negative value passes through unchanged.
int value_or_default(int value, int default_value)
{
    return value == stands_for_default ? default_value : value;
}

// Times the font's making under the font_creation stage. On failure remake_default_font leaves the
// previous default font and its values in place.
int remade(const dxwin::font_values& values)
{
    const dxwin::stage_timer timing(dxwin::start_stage::font_creation);
    return dxwin::remake_default_font(values) ? applied : refused;
}

}  // namespace

namespace dxlib {

// A name longer than max_face_name_bytes (255) is refused before any font is tried. The index is
// passed on raw, and charset_for_index maps it.
int ChangeFontFace(const char* face_name, int charset_index)
{
    if (face_name == nullptr) return refused;
    if (std::strlen(face_name) > dxwin::max_face_name_bytes) return refused;
    // Each setter starts from the values of the last successful make, so changes build on each
    // other: SetFontSize(20) then SetFontThickness(9) gives size 20 with weight 900.
    dxwin::font_values values = dxwin::default_font_values();
    values.face_name = face_name;
    values.charset_index = charset_index;
    return remade(values);
}

int SetFontSize(int size)
{
    dxwin::font_values values = dxwin::default_font_values();
    values.size = value_or_default(size, dxwin::default_font_size);
    return remade(values);
}

int SetFontThickness(int thickness)
{
    dxwin::font_values values = dxwin::default_font_values();
    values.thickness = value_or_default(thickness, dxwin::default_font_thickness);
    return remade(values);
}

int ChangeFontType(int type)
{
    dxwin::font_values values = dxwin::default_font_values();
    values.type = value_or_default(type, dxwin::default_font_type);
    return remade(values);
}

// Unlike DrawStringDefaultFont, this does not wait while the window is inactive. Both colours are
// reinterpreted as unsigned bit patterns.
int DrawStringToHandle(int x, int y, const char* text, int colour, int font_handle, int edge_colour)
{
    dxwin::surface* target = dxwin::draw_target();
    dxwin::font_face* font = dxwin::find_font(font_handle);
    if (target == nullptr || font == nullptr || text == nullptr) return -1;
    dxwin::draw_text(*target, x, y, text, static_cast<std::uint32_t>(colour),
                     static_cast<std::uint32_t>(edge_colour), *font);
    return 0;
}

// If the default font could not be made, its handle is no_font, find_font returns null and this
// returns -1.
int DrawStringDefaultFont(int x, int y, const char* text, int colour, int edge_colour)
{
    if (!dxwin::wait_while_inactive()) return -1;
    const dxwin::stage_timer timing(dxwin::start_stage::raster);
    return DrawStringToHandle(x, y, text, colour, dxwin::default_font_handle(), edge_colour);
}

}  // namespace dxlib
