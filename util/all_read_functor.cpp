#include <cstring>

#include "util/qvutil.hpp"

namespace qvutil {

namespace {

// Every use of the stream goes through here, so a file_operator without one is reported wherever
// the reader would touch it.
std::FILE* held_stream(const file_operator& file)
{
    if (file.stream == nullptr) throw filesystem_error("file_operator:openしてない。");
    return file.stream;
}

}  // namespace

bool all_read_functor::operator()(file_operator& file) const
{
    // No read can deliver a byte into an empty chunk, so the loop would never reach the end.
    if (chunk_size == 0) throw std::invalid_argument("all_read_functor chunk_size 0");

    memory_buffer chunk(chunk_size);
    char* next = destination;
    std::size_t remaining = capacity;
    for (;;) {
        // The end shows only after the read that reached it, and it wins over an error indicator.
        if (std::feof(held_stream(file)) != 0) return true;
        if (std::ferror(held_stream(file)) != 0) throw filesystem_error("ferror error");
        const std::size_t delivered = std::fread(chunk.data, 1, chunk.size, held_stream(file));
        if (remaining < delivered) throw std::out_of_range("all_read_functor buffer over flow");
        if (delivered != 0) {
            std::memcpy(next, chunk.data, delivered);
            next += delivered;
            remaining -= delivered;
        }
    }
}

}  // namespace qvutil
