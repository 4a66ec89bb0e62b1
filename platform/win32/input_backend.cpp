#include "platform/win32/input_backend.hpp"

#include "platform/win32/backend.hpp"

namespace dxwin {

namespace {

key_state_table& keys()
{
    static key_state_table table;
    return table;
}

}  // namespace

const key_state_table& current_keys()
{
    return keys();
}

void start_input()
{
    keys().clear();
}

void stop_input()
{
    keys().clear();
}

void on_window_message(HWND, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
        case WM_KILLFOCUS:
            keys().clear();
            break;
        case WM_ACTIVATEAPP:
            if (wparam == FALSE) keys().clear();
            break;
        default:
            keys().apply(message, lparam);
            break;
    }
}

}  // namespace dxwin
