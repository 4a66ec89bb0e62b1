#include "app/ask_file_name.hpp"

#include "platform/windows_calls.hpp"

namespace {

constexpr DWORD directory_buffer_size = 260;

}  // namespace

bool ask_file_name(char* name_buffer, const char* filter_list, const char* title, DWORD flags)
{
    name_buffer[0] = '\0';
    char directory[directory_buffer_size] = {};
    win::GetCurrentDirectoryA(directory_buffer_size, directory);

    OPENFILENAMEA record = {};
    // The first version's record size for this architecture (136 bytes on x86-64, 76 on 32-bit
    // Windows), without the fields later versions appended: the dialog refuses any size it does not
    // know, and this one every version knows.
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    record.lpstrFilter = filter_list;
    record.nFilterIndex = 1;
    record.lpstrFile = name_buffer;
    record.nMaxFile = file_name_limit;
    record.lpstrTitle = title;
    record.Flags = flags;
    const BOOL chosen = win::GetOpenFileNameA(&record);

    win::SetCurrentDirectoryA(directory);
    return chosen != FALSE;
}
