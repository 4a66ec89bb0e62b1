#include "app/message_printf.hpp"

#include <cstdarg>
#include <cstdio>

#include "platform/windows_calls.hpp"

namespace {

constexpr std::size_t message_buffer_size = 1024;

}  // namespace

void message_printf(const char* format, ...)
{
    // Zero-filled and formatted with one byte to spare, so the text is always terminated even
    // when _vsnprintf cuts it.
    char text[message_buffer_size] = {};
    std::va_list values;
    va_start(values, format);
    _vsnprintf(text, message_buffer_size - 1, format, values);
    va_end(values);
    win::MessageBoxA(nullptr, text, "Message", MB_OK);
}
