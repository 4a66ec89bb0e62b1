#include "platform/win32/bmp_file.hpp"

#include <windows.h>

#include <cstddef>
#include <string>

#include "platform/win32/win32_owners.hpp"

namespace dxwin {

namespace {

// The name in the long-path form of the wide-character calls, which no length limit of the ANSI
// calls reaches: the ANSI name resolved against the current directory as CreateFileA would take
// it. `name_start` tells where the last component begins. Empty when there is no such path.
std::wstring long_path_of(const char* name, std::size_t& name_start)
{
    const int wide_length = MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
    if (wide_length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    if (MultiByteToWideChar(CP_ACP, 0, name, -1, &wide[0], wide_length) != wide_length) return {};

    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::wstring full(needed, L'\0');
    wchar_t* last_component = nullptr;
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, &full[0], &last_component);
    if (length == 0 || length >= needed || last_component == nullptr) return {};
    name_start = static_cast<std::size_t>(last_component - full.c_str());
    full.resize(length);

    // Already in a device or long-path form; a share's path takes the UNC form.
    if (full.compare(0, 4, L"\\\\?\\") == 0 || full.compare(0, 4, L"\\\\.\\") == 0) return full;
    if (full.compare(0, 2, L"\\\\") == 0) {
        name_start += 6;
        return L"\\\\?\\UNC" + full.substr(1);
    }
    name_start += 4;
    return L"\\\\?\\" + full;
}

// A short name in the target's folder, so that neither the path nor the file name grows past
// what the target's own needs.
std::wstring temporary_name(const std::wstring& folder, unsigned attempt)
{
    return folder + L"~" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt) + L".tmp";
}

// A new file that did not exist before, so that no other file is ever overwritten.
HANDLE create_temporary(const std::wstring& folder, std::wstring& temporary)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary = temporary_name(folder, attempt);
        HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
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

    std::size_t name_start = 0;
    const std::wstring target = long_path_of(name, name_start);
    if (target.empty()) return false;

    std::wstring temporary;
    file_handle file(create_temporary(target.substr(0, name_start), temporary));
    if (!file.is_open()) return false;

    const bool written = write_all(file.get(), bytes) && FlushFileBuffers(file.get()) && file.close();
    file.close();
    if (written &&
        MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    DeleteFileW(temporary.c_str());
    return false;
}

}  // namespace dxwin
