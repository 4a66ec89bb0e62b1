#pragma once
// Which keys are down, kept from the window's messages. Indexed by the keyboard's set-1 scan code,
// with 0x80 added for the extended keys (the arrows and the keys above them, right Ctrl/Alt...).
#include <windows.h>

#include <array>

namespace dxwin {

class key_state_table {
public:
    static constexpr int size = 256;

    // Key-down and key-up messages (system ones too) mark their key; losing the focus or the
    // application's activation lets every key read up, since the key-ups then go elsewhere.
    void on_message(UINT message, WPARAM wparam, LPARAM lparam);
    void clear() { down_.fill(0); }

    bool is_down(int code) const { return code >= 0 && code < size && down_[code] != 0; }
    // Writes all `size` entries, 1 for a key that is down, 0 otherwise.
    void copy_to(unsigned char* table) const;

private:
    std::array<unsigned char, size> down_{};
};

// The table index that a key message's lParam names: the scan code (bits 16-23), plus 0x80 when
// the extended flag (bit 24) is set; for scan code 0x45 the flag counts the other way round, so
// that NumLock reads at 0x45 and Pause at 0xC5.
int key_code_from_lparam(LPARAM lparam);

}  // namespace dxwin
