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
    // GetMessageA would handle a message sent from another thread inside itself and go on
    // waiting for a posted one; this wait returns for a sent message too, which the peek handles.
    if (MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_FAILED) {
        return false;
    }
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return true;
    if (message.message == WM_QUIT) return false;
    dispatch(message);
    return true;
}

}  // namespace dxwin
