#include "platform/win32/fonts.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/dxlib.hpp"
#include "platform/win32/library.hpp"
#include "platform/win32/stage_clock.hpp"

namespace dxwin {
namespace {

// --- the request to the font mapper ---

// The longest face name the library keeps, in bytes.
constexpr std::size_t max_face_name_bytes = 255;

// 0 DEFAULT_CHARSET, 1 SHIFTJIS_CHARSET, 2 HANGEUL_CHARSET; any other index DEFAULT_CHARSET.
BYTE charset_for_index(int charset_index)
{
    switch (charset_index) {
        case dxlib::charset_shift_jis:
            return SHIFTJIS_CHARSET;
        case 2:
            return HANGEUL_CHARSET;
        default:
            return DEFAULT_CHARSET;
    }
}

// The character sets to try, in order: a named face with its own character set, then
// DEFAULT_CHARSET, then SHIFTJIS_CHARSET; a font without a face name with DEFAULT_CHARSET only.
std::vector<BYTE> charsets_to_try(const font_values& values)
{
    if (values.face_name.empty()) return {DEFAULT_CHARSET};
    return {charset_for_index(values.charset_index), DEFAULT_CHARSET, SHIFTJIS_CHARSET};
}

LONG weight_of(int thickness)
{
    // Any int is a thickness; its hundredfold is kept within what LOGFONTA holds.
    const long long weight = static_cast<long long>(thickness) * 100;
    return static_cast<LONG>(
        std::clamp<long long>(weight, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

// GDI names faces with at most LF_FACESIZE - 1 bytes; a longer name names no installed face.
bool face_name_fits_request(const std::string& face_name)
{
    return face_name.size() < LF_FACESIZE;
}

}  // namespace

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
    if (face_name_fits_request(values.face_name)) {
        std::memcpy(request.lfFaceName, values.face_name.data(), values.face_name.size());
    }
    return request;
}

namespace {

// --- face lookup ---
// Whether a face is installed is asked of the system's font enumeration: the font mapper itself
// would quietly give another face for a name it does not know.

int CALLBACK note_found(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

// True when a face of this name (as GDI compares names: without regard to case) is installed
// with the character set; DEFAULT_CHARSET accepts any character set.
bool face_installed(const std::string& face_name, BYTE charset)
{
    if (face_name.empty() || !face_name_fits_request(face_name)) return false;
    unique_memory_dc dc(CreateCompatibleDC(nullptr));
    if (!dc) return false;

    LOGFONTA wanted{};
    wanted.lfCharSet = charset;
    std::memcpy(wanted.lfFaceName, face_name.data(), face_name.size());
    bool found = false;
    EnumFontFamiliesExA(dc.get(), &wanted, note_found, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// --- font objects ---

unique_font create_font(const font_values& values)
{
    for (const BYTE charset : charsets_to_try(values)) {
        if (!values.face_name.empty() && !face_installed(values.face_name, charset)) continue;
        const LOGFONTA request = font_request(values, charset);
        unique_font font(CreateFontIndirectA(&request));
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
    if (!face->selection_.selected() || !GetTextMetricsA(face->dc(), &face->metrics_)) return nullptr;
    return face;
}

font_face::font_face(const font_values& values, unique_font font, unique_memory_dc dc)
    : values_(values), font_(std::move(font)), dc_(std::move(dc)), selection_(dc_.get(), font_.get())
{
}

// --- the font table ---

font_table::font_table()
{
    remake_default(font_values{});
}

font_face* font_table::find(int handle)
{
    const auto found = fonts_.find(handle);
    return found == fonts_.end() ? nullptr : found->second.get();
}

// Memory running out leaves the table as it was, since everything that allocates comes before
// the first change to it.
bool font_table::remake_default(const font_values& values)
{
    std::unique_ptr<font_face> font = font_face::make(values);
    if (!font) return false;
    font_values kept = values;
    const int handle = next_handle_;
    fonts_.emplace(handle, std::move(font));
    fonts_.erase(default_handle_);
    next_handle_ = handle + 1;
    default_handle_ = handle;
    default_values_ = std::move(kept);
    return true;
}

int default_font_handle()
{
    const font_table* table = running_fonts();
    return table != nullptr ? table->default_handle() : no_font;
}

font_face* find_font(int handle)
{
    font_table* table = running_fonts();
    return table != nullptr ? table->find(handle) : nullptr;
}

}  // namespace dxwin

// --- the game library's font operations ---

namespace {

constexpr int stands_for_default = -1;

int value_or_default(int value, int default_value)
{
    return value == stands_for_default ? default_value : value;
}

// Makes the default font anew from its values with one of them changed by `change`. Without a
// running library the setting is judged on the start's values and the font made for it is
// released at once: the library's start makes its fonts afresh.
template <typename Change>
int remade_with(Change change)
{
    return dxwin::out_of_memory_as(dxlib::setting_refused, [&] {
        dxwin::font_table* table = dxwin::running_fonts();
        dxwin::font_values values = table != nullptr ? table->default_values() : dxwin::font_values{};
        change(values);
        const dxwin::stage_timer timing(dxwin::start_stage::font_creation);
        const bool made =
            table != nullptr ? table->remake_default(values) : dxwin::font_face::make(values) != nullptr;
        return made ? dxlib::setting_applied : dxlib::setting_refused;
    });
}

}  // namespace

namespace dxlib {

int ChangeFontFace(const char* face_name, int charset_index)
{
    if (face_name == nullptr) return setting_refused;
    if (std::strlen(face_name) > dxwin::max_face_name_bytes) return setting_refused;
    return remade_with([&](dxwin::font_values& values) {
        values.face_name = face_name;
        values.charset_index = charset_index;
    });
}

int SetFontSize(int size)
{
    return remade_with(
        [&](dxwin::font_values& values) { values.size = value_or_default(size, dxwin::default_font_size); });
}

int SetFontThickness(int thickness)
{
    return remade_with([&](dxwin::font_values& values) {
        values.thickness = value_or_default(thickness, dxwin::default_font_thickness);
    });
}

int ChangeFontType(int type)
{
    return remade_with(
        [&](dxwin::font_values& values) { values.type = value_or_default(type, dxwin::default_font_type); });
}

}  // namespace dxlib
