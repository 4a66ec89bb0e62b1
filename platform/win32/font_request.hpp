#pragma once
// What is asked of the Windows font mapper for the five values of a font.
#include <windows.h>

#include <vector>

#include "platform/win32/font_values.hpp"

namespace dxwin {

// The longest face name the library keeps, in bytes.
constexpr std::size_t max_face_name_bytes = 255;

// 0 DEFAULT_CHARSET, 1 SHIFTJIS_CHARSET, 2 HANGEUL_CHARSET; any other index DEFAULT_CHARSET.
BYTE charset_for_index(int charset_index);

// The character sets to try, in order: a named face with its own character set, then
// DEFAULT_CHARSET, then SHIFTJIS_CHARSET; a font without a face name with DEFAULT_CHARSET only.
std::vector<BYTE> charsets_to_try(const font_values& values);

// The font weight: the thickness times 100, held to the range of LONG.
LONG weight_of(int thickness);

// The CreateFontA arguments for the values with the given character set. The face name must fit
// LOGFONTA (see face_name_fits_request).
LOGFONTA font_request(const font_values& values, BYTE charset);

// GDI names faces with at most LF_FACESIZE - 1 bytes; a longer name names no installed face.
bool face_name_fits_request(const std::string& face_name);

}  // namespace dxwin
