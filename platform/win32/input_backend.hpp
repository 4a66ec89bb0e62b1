#pragma once
// The input part's state while the library runs: the keys from the window's messages and the
// joypads found at start.
#include "platform/win32/key_state_table.hpp"

namespace dxwin {

const key_state_table& current_keys();

}  // namespace dxwin
