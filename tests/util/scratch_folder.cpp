/*
 * Makes a uniquely named folder under the temp folder on construction and removes it, with
 * everything in it, on destruction. Its helpers build paths inside the folder, write and read
 * files byte for byte, and test whether a name exists.
 */
#include "scratch_folder.hpp"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

scratch_folder::scratch_folder()
{
    char temp[MAX_PATH + 1] = {};
    // GetTempPathA returns 0 on failure, and its path ends with a backslash, so the folder name is
    // appended directly.
    if (GetTempPathA(sizeof temp, temp) == 0) throw std::runtime_error("no temp folder");
    // ctest runs each case in its own process, so the process id keeps parallel cases apart.
    for (int attempt = 0;; ++attempt) {
        folder_ = std::string(temp) + "qvutil_test_" + std::to_string(GetCurrentProcessId()) + "_" +
                  std::to_string(attempt);
        if (CreateDirectoryA(folder_.c_str(), nullptr)) break;
        // Any error other than a taken name stops at once. A taken name moves on to the next
        // number, for up to 102 tries.
        if (GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100)
            throw std::runtime_error("cannot create " + folder_);
    }
}

scratch_folder::~scratch_folder()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing, and anything left behind is
    // ignored.
    std::filesystem::remove_all(folder_, ignored);
}

std::string scratch_folder::path_of(const std::string& name) const
{
    return folder_ + "\\" + name;
}

std::string scratch_folder::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream file(path_of(name), std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file.flush()) throw std::runtime_error("cannot write " + name);
    return path_of(name);
}

std::string scratch_folder::make_folder(const std::string& name) const
{
    if (!CreateDirectoryA(path_of(name).c_str(), nullptr)) throw std::runtime_error("cannot create " + name);
    return path_of(name);
}

std::string scratch_folder::read(const std::string& name) const
{
    std::ifstream file(path_of(name), std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool scratch_folder::exists(const std::string& name) const
{
    return GetFileAttributesA(path_of(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}
