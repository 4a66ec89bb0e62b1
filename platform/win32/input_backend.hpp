#pragma once
// The input part's state while the library runs: the keys from the window's messages and the
// joypads found at the start.
#include <optional>

#include "platform/win32/joypad_bits.hpp"
#include "platform/win32/key_state_table.hpp"

namespace dxwin {

const key_state_table& current_keys();

// How many joypads were found at the start (0 when the library is not running).
int joypad_count();

// Joypad 1 to joypad_count() now; nothing for any other number or a joypad that no longer answers.
std::optional<joypad_reading> read_joypad_number(int number);

}  // namespace dxwin
