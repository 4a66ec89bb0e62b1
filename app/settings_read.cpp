#include "app/settings_read.hpp"

#include <cstring>

namespace {

// One chunk is far larger than a settings file may be, so the reader takes the file in a single
// read and finds a text over the limit by that same read.
constexpr std::size_t read_chunk_size = 524288;

}  // namespace

void read_settings(qvutil::file_operator& file, const char* path, char (&buffer)[settings_buffer_size])
{
    // Neither result is tested: a file that did not open is reported by the read.
    file.reset(qvutil::cstring_ref(path, -1), qvutil::open_read | qvutil::open_text);
    // reset leaves nothing open, but open does not close a stream it already holds: closing first
    // makes sure the one stream opened below is the only one.
    file.close();
    file.open(file.path.c_str(), file.flags);

    std::memset(buffer, 0, settings_buffer_size);
    const qvutil::all_read_functor read_all{buffer, settings_buffer_size - 1, read_chunk_size};
    read_all(file);
}
