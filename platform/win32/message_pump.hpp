#pragma once
// Dispatching the thread's window messages.

namespace dxwin {

// Dispatches the messages already waiting, at most `limit` of them.
void dispatch_waiting_messages(int limit);

// Waits for the next message, posted or sent from another thread, and dispatches it; false when
// no more will come.
bool dispatch_next_message();

}  // namespace dxwin
