#include <algorithm>
#include <cstring>

#include "util/qvutil.hpp"

namespace qvutil {

namespace {

// Building the base from a text allocates, copying one only shares its text; so every exception's base
// is a copy of this one, made at start-up, and raising one never allocates. The message is in `message`.
const std::runtime_error shared_base("");

}  // namespace

filesystem_error::filesystem_error(const char* text) : std::runtime_error(shared_base)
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
