#include <sys/stat.h>
#include <cstring>

#include "util/qvutil.hpp"

namespace qvutil {

namespace {

// The access letters of the fopen mode, or null when no access flag is given.
const char* access_letters(std::int32_t flags)
{
    const bool read = (flags & open_read) != 0;
    const bool write = (flags & open_write) != 0;
    const bool append = (flags & open_append) != 0;
    if (read && write) return append ? "a+" : "r+";
    if (read) return "r";
    if (write) return "w";
    if (append) return "a";
    return nullptr;
}

// The type letter of the fopen mode (binary wins over text), or null when no type flag is given.
const char* type_letter(std::int32_t flags)
{
    if ((flags & open_binary) != 0) return "b";
    if ((flags & open_text) != 0) return "t";
    return nullptr;
}

}  // namespace

file_handle::~file_handle()
{
    close();
}

void file_handle::close()
{
    if (stream != nullptr) {
        std::fclose(stream);
        stream = nullptr;
    }
}

file_operator::~file_operator()
{
    close();
}

bool file_operator::reset(cstring_ref new_path, std::int32_t new_flags)
{
    close();
    const char* text = new_path.c_str();
    if (text == nullptr || text[0] == '\0')
        throw std::invalid_argument("file_operator::resetinvalid argument");
    if ((new_flags & open_read) != 0 && !file_exists(cstring_ref(text, -1))) return false;
    path = text;
    flags = new_flags;
    return true;
}

bool file_operator::open(const char* file_path, std::int32_t open_flags)
{
    // The longest mode, "a+t", and its NUL fill the four bytes exactly.
    char mode[4] = {};
    const char* access = access_letters(open_flags);
    if (access == nullptr) return false;
    const char* type = type_letter(open_flags);
    if (type == nullptr) return false;
    std::strncat(mode, access, sizeof mode - 1);
    std::strncat(mode, type, sizeof mode - 1 - std::strlen(mode));

    std::FILE* opened = std::fopen(file_path, mode);
    if (opened == nullptr) return false;
    stream = opened;
    return true;
}

int path_exists(const char* path)
{
    if (path == nullptr) return 0;
    struct stat status;
    return stat(path, &status) == 0 ? 1 : 0;
}

bool file_exists(cstring_ref path)
{
    return path_exists(path.text) == 1;
}

}  // namespace qvutil
