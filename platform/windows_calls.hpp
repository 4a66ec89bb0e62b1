#pragma once
// The Windows calls of the run, reached through this seam so that run-level tests can script them.
#include <windows.h>

// After windows.h, which it needs.
#include <commdlg.h>

namespace win {

BOOL GetOpenFileNameA(OPENFILENAMEA* record);
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
void Sleep(DWORD milliseconds);
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);
BOOL SetCurrentDirectoryA(const char* path);

}  // namespace win
