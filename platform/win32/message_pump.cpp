#include "platform/win32/message_pump.hpp"

#include <windows.h>

namespace dxwin {

namespace {

void dispatch(const MSG& message)
{
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

}  // namespace

void dispatch_waiting_messages(int limit)
{
    MSG message;
    for (int count = 0; count < limit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++count) {
        if (message.message != WM_QUIT) dispatch(message);
    }
}

bool dispatch_next_message()
{
    MSG message;
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) return false;
    dispatch(message);
    return true;
}

}  // namespace dxwin
