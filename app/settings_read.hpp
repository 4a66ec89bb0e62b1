#pragma once
// Brings the settings file into memory through the file library.
#include <cstddef>

#include "util/qvutil.hpp"

constexpr std::size_t settings_buffer_size = 2048;

// Opens `path` in text mode with `file`, which keeps it open, and reads it whole into `buffer`,
// zero-filled first and filled to one byte short so a zero always follows the text. A missing
// file, a read error or a text longer than 2047 bytes raises the library's exception.
void read_settings(qvutil::file_operator& file, const char* path, char (&buffer)[settings_buffer_size]);
