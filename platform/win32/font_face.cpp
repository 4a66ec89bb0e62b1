/*
 * Makes a font_face by trying character sets in order until GDI creates the font. It then makes a
 * memory DC, selects the font into it, and reads the font's metrics. If any step fails, the result
 * is null, and the owning handles free whatever was already made.
 */
#include "platform/win32/font_face.hpp"

#include "platform/win32/face_lookup.hpp"
#include "platform/win32/font_request.hpp"

namespace dxwin {
namespace {

unique_font create_font(const font_values& values)
{
    // A face "X" with index 2 tries HANGEUL, then DEFAULT, then SHIFTJIS, and the first character
    // set that has the face and gives a font wins. An empty face name tries DEFAULT only, with no
    // lookup.
    for (const BYTE charset : charsets_to_try(values)) {
        if (!values.face_name.empty() && !face_installed(values.face_name, charset)) continue;
        const LOGFONTA request = font_request(values, charset);
        unique_font font(CreateFontA(request.lfHeight, request.lfWidth, request.lfEscapement,
                                     request.lfOrientation, request.lfWeight, request.lfItalic,
                                     request.lfUnderline, request.lfStrikeOut, request.lfCharSet,
                                     request.lfOutPrecision, request.lfClipPrecision, request.lfQuality,
                                     request.lfPitchAndFamily, request.lfFaceName));
        if (font) return font;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<font_face> font_face::make(const font_values& values)
{
    unique_font font = create_font(values);
    if (!font) return nullptr;
    unique_memory_dc dc(CreateCompatibleDC(nullptr));
    if (!dc) return nullptr;
    std::unique_ptr<font_face> face(new font_face(values, std::move(font), std::move(dc)));
    // The metrics are read from the DC, so they describe the font only once it is selected.
    if (!face->selection_.selected() || !GetTextMetricsA(face->dc(), &face->metrics_)) return nullptr;
    return face;
}

// selection_ is declared after font_ and dc_, so it is built from the members rather than from the
// moved-from arguments. Being destroyed first, it deselects the font before the DC and the font
// are deleted.
font_face::font_face(const font_values& values, unique_font font, unique_memory_dc dc)
    : values_(values), font_(std::move(font)), dc_(std::move(dc)), selection_(dc_.get(), font_.get())
{
}

}  // namespace dxwin
