/*
 * Each function passes its arguments unchanged to the global Windows call of the same name and
 * returns that call's result; the run reaches the system only through win::.
 */
#include "platform/windows_calls.hpp"

namespace win {

BOOL GetOpenFileNameA(OPENFILENAMEA* record)
{
    return ::GetOpenFileNameA(record);
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    return ::MessageBoxA(owner, text, caption, type);
}

void Sleep(DWORD milliseconds)
{
    ::Sleep(milliseconds);
}

DWORD GetCurrentDirectoryA(DWORD size, char* buffer)
{
    return ::GetCurrentDirectoryA(size, buffer);
}

BOOL SetCurrentDirectoryA(const char* path)
{
    return ::SetCurrentDirectoryA(path);
}

}  // namespace win
