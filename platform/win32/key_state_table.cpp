#include "platform/win32/key_state_table.hpp"

#include <algorithm>

namespace dxwin {

namespace {

// NumLock and Pause share this scan code, and Windows marks them the other way round from the
// table: NumLock's messages as extended, Pause's as not.
constexpr int numlock_pause_scan_code = 0x45;

}  // namespace

int key_code_from_lparam(LPARAM lparam)
{
    const auto bits = static_cast<unsigned long long>(lparam);
    const int scan_code = static_cast<int>((bits >> 16) & 0xFF);
    bool extended = ((bits >> 24) & 1) != 0;
    if (scan_code == numlock_pause_scan_code) extended = !extended;
    return scan_code | (extended ? 0x80 : 0);
}

void key_state_table::on_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            down_[key_code_from_lparam(lparam)] = 1;
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            down_[key_code_from_lparam(lparam)] = 0;
            break;
        case WM_KILLFOCUS:
            clear();
            break;
        case WM_ACTIVATEAPP:
            if (wparam == FALSE) clear();
            break;
        default:
            break;
    }
}

void key_state_table::copy_to(unsigned char* table) const
{
    std::copy(down_.begin(), down_.end(), table);
}

}  // namespace dxwin
