#pragma once
// The library's fonts, reached by handle, and which of them is the default font.
#include <memory>

#include "platform/win32/font_face.hpp"
#include "platform/win32/font_values.hpp"

namespace dxwin {

constexpr int no_font = -1;

// The values the default font was last made from.
const font_values& default_font_values();

// The default font's handle, or no_font when there is none.
int default_font_handle();

// Makes the default font anew from `values`. False when it cannot be made: the font before it
// stays, with its values.
bool remake_default_font(const font_values& values);

// The font of a handle, or null.
font_face* find_font(int handle);

}  // namespace dxwin

namespace dxlib {

// Draws with the font of a handle on the current draw target: 0, or -1 when there is no target
// or no such font.
int DrawStringToHandle(int x, int y, const char* text, int colour, int font_handle, int edge_colour);

}  // namespace dxlib
