/*
 * Turns font_values into CreateFontA arguments. It maps the charset index and orders the character
 * sets to try. It scales thickness to weight and fixes the remaining fields to an unrotated,
 * non-antialiased, fixed-pitch request.
 */
#include "platform/win32/font_request.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace dxwin {

BYTE charset_for_index(int charset_index)
{
    switch (charset_index) {
        case 1:
            return SHIFTJIS_CHARSET;
        case 2:
            return HANGEUL_CHARSET;
        default:
            return DEFAULT_CHARSET;
    }
}

std::vector<BYTE> charsets_to_try(const font_values& values)
{
    // With no face name the charset index is ignored, so the default index 1 does not ask for
    // SHIFTJIS.
    if (values.face_name.empty()) return {DEFAULT_CHARSET};
    // The list can repeat a character set (for index 0, DEFAULT twice; for index 1, SHIFTJIS
    // twice), which only retries it.
    return {charset_for_index(values.charset_index), DEFAULT_CHARSET, SHIFTJIS_CHARSET};
}

LONG weight_of(int thickness)
{
    // Any int is a thickness; its hundredfold is kept within what LOGFONTA holds.
    const long long weight = static_cast<long long>(thickness) * 100;
    return static_cast<LONG>(
        std::clamp<long long>(weight, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

bool face_name_fits_request(const std::string& face_name)
{
    return face_name.size() < LF_FACESIZE;
}

LOGFONTA font_request(const font_values& values, BYTE charset)
{
    LOGFONTA request{};
    request.lfHeight = values.size;
    request.lfWidth = 0;
    request.lfEscapement = 0;
    request.lfOrientation = 0;
    request.lfWeight = weight_of(values.thickness);
    request.lfItalic = FALSE;
    request.lfUnderline = FALSE;
    request.lfStrikeOut = FALSE;
    request.lfCharSet = charset;
    request.lfOutPrecision = OUT_DEFAULT_PRECIS;
    request.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    request.lfQuality = NONANTIALIASED_QUALITY;
    request.lfPitchAndFamily = FIXED_PITCH;
    // A name that is too long leaves lfFaceName all zero. create_font never gets here with one,
    // because face_installed already refuses it.
    if (face_name_fits_request(values.face_name)) {
        std::memcpy(request.lfFaceName, values.face_name.data(), values.face_name.size());
    }
    return request;
}

}  // namespace dxwin
