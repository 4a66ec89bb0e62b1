/*
 * Gives each test a fresh folder under the temp path, named after the process id and an attempt
 * number. It builds full paths inside the folder, writes and reads files there byte for byte, and
 * removes the whole tree when destroyed. The free functions do the same listing, reading and
 * writing for any path.
 */
#include "tests/support/scratch_folder.hpp"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace {

struct find_closer {
    // Closes the search handle when a listing ends, including when an insert throws.
    void operator()(HANDLE search) const { FindClose(search); }
};
using unique_find = std::unique_ptr<std::remove_pointer_t<HANDLE>, find_closer>;

std::string content_of(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, so read and read_bytes return nothing
    // rather than throwing.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void write_content(const std::string& path, const char* data, std::size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(data, static_cast<std::streamsize>(size));
    // The flush result reflects the stream state, so a failed open or a failed write both end in
    // the exception.
    if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

scratch_folder::scratch_folder()
{
    char temp[MAX_PATH + 1] = {};
    if (GetTempPathA(sizeof temp, temp) == 0) throw std::runtime_error("no temp folder");
    // ctest runs each case in its own process, so the process id keeps parallel cases apart; the
    // attempt number steps past a folder left by an earlier process of the same id.
    for (int attempt = 0;; ++attempt) {
        // GetTempPathA ends with a backslash, so the name is appended directly; for example,
        // process 1234 on its first try gets glyphsheet_test_1234_0.
        folder_ = std::string(temp) + "glyphsheet_test_" + std::to_string(GetCurrentProcessId()) + "_" +
                  std::to_string(attempt);
        if (CreateDirectoryA(folder_.c_str(), nullptr)) break;
        // Only a clash moves on to the next number; any other failure, or a clash at attempt 101,
        // throws, which caps the loop at 102 tries.
        if (GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100)
            throw std::runtime_error("cannot create " + folder_);
    }
}

scratch_folder::~scratch_folder()
{
    // The error_code overload keeps the destructor from throwing; a failed removal leaves the
    // folder behind.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

const std::string& scratch_folder::path() const
{
    return folder_;
}

std::string scratch_folder::path_of(const std::string& name) const
{
    return folder_ + "\\" + name;
}

std::string scratch_folder::write(const std::string& name, const std::string& bytes) const
{
    write_content(path_of(name), bytes.data(), bytes.size());
    // Returns the full path so the caller can open the file directly.
    return path_of(name);
}

std::string scratch_folder::make_folder(const std::string& name) const
{
    // Unlike the constructor, this treats an existing name as an error.
    if (!CreateDirectoryA(path_of(name).c_str(), nullptr)) throw std::runtime_error("cannot create " + name);
    return path_of(name);
}

std::string scratch_folder::read(const std::string& name) const
{
    return content_of(path_of(name));
}

bool scratch_folder::exists(const std::string& name) const
{
    // True for folders as well as files.
    return GetFileAttributesA(path_of(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::set<std::string> scratch_folder::names() const
{
    return names_in(folder_);
}

std::set<std::string> names_in(const std::string& folder)
{
    std::set<std::string> found;
    WIN32_FIND_DATAA entry;
    const HANDLE first = FindFirstFileA((folder + "\\*").c_str(), &entry);
    // A missing folder yields an empty set.
    if (first == INVALID_HANDLE_VALUE) return found;
    const unique_find search(first);
    do {
        const std::string name = entry.cFileName;
        if (name != "." && name != "..") found.insert(name);
    } while (FindNextFileA(search.get(), &entry));
    return found;
}

std::vector<unsigned char> read_bytes(const std::string& path)
{
    const std::string content = content_of(path);
    return {content.begin(), content.end()};
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    write_content(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
