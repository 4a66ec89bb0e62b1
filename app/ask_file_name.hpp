#pragma once
// One file dialog, with the process's current directory kept as it was whatever the user browses.
#include <windows.h>

constexpr DWORD file_name_limit = 256;  // what a dialog may write: 255 bytes and the zero

// `filter_list` is pairs of zero-terminated display texts and patterns closed by an empty text.
// True when the user chose a name, which then stands zero-terminated in `name_buffer`
// (at least file_name_limit bytes).
bool ask_file_name(char* name_buffer, const char* filter_list, const char* title, DWORD flags);
