/*
 * Tells whether a face is installed by enumerating font families on a fresh memory DC, asking for
 * that name and character set. The callback records the first match and stops.
 */
#include "platform/win32/face_lookup.hpp"

#include <cstring>

#include "platform/win32/font_request.hpp"
#include "platform/win32/win32_owners.hpp"

namespace dxwin {
namespace {

// `found` carries a pointer to the caller's bool. Returning 0 ends the enumeration after the first
// match.
int CALLBACK note_found(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

}  // namespace

bool face_installed(const std::string& face_name, BYTE charset)
{
    if (face_name.empty() || !face_name_fits_request(face_name)) return false;
    unique_memory_dc dc(CreateCompatibleDC(nullptr));
    if (!dc) return false;

    LOGFONTA wanted{};
    wanted.lfCharSet = charset;
    // No terminator needs copying: `wanted` is zeroed, and the size check keeps the name under
    // LF_FACESIZE, so the last byte stays zero.
    std::memcpy(wanted.lfFaceName, face_name.data(), face_name.size());
    bool found = false;
    EnumFontFamiliesExA(dc.get(), &wanted, note_found, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace dxwin
