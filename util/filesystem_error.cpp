#include <algorithm>
#include <cstring>

#include "util/qvutil.hpp"

namespace qvutil {

// The base gets an empty text, which needs no allocation; the message is kept in `message`.
filesystem_error::filesystem_error(const char* text) : std::runtime_error("")
{
    const std::size_t kept = std::min(std::strlen(text), message_capacity - 1);
    std::memcpy(message, text, kept);
    message[kept] = '\0';
}

const char* filesystem_error::what() const noexcept
{
    return message;
}

}  // namespace qvutil
