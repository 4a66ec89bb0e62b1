#include "platform/win32/bmp_file.hpp"

#include <windows.h>

#include <string>

#include "platform/win32/win32_owners.hpp"

namespace dxwin {

namespace {

// The temporary name is the target's name with a suffix, so it lies in the same folder whatever
// form the name has (relative, absolute, drive-relative).
std::string temporary_name(const char* name, unsigned attempt)
{
    return std::string(name) + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt) +
           ".tmp";
}

// A new file that did not exist before, so that no other file is ever overwritten.
HANDLE create_temporary(const char* name, std::string& temporary)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary = temporary_name(name, attempt);
        HANDLE handle = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
    }
    return INVALID_HANDLE_VALUE;
}

bool write_all(HANDLE file, const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() > MAXDWORD) return false;
    const DWORD size = static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    return WriteFile(file, bytes.data(), size, &written, nullptr) && written == size;
}

}  // namespace

bool write_file_replacing(const char* name, const std::vector<std::uint8_t>& bytes)
{
    if (name == nullptr || *name == '\0') return false;

    std::string temporary;
    file_handle file(create_temporary(name, temporary));
    if (!file.is_open()) return false;

    const bool written = write_all(file.get(), bytes) && FlushFileBuffers(file.get()) && file.close();
    file.close();
    if (written && MoveFileExA(temporary.c_str(), name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    DeleteFileA(temporary.c_str());
    return false;
}

}  // namespace dxwin
