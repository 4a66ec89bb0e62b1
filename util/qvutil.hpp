// The small file library of the glyph sheet generator: one stdio file with its path and open flags,
// the whole-file reader with its chunk buffer, the text argument and the library's exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace qvutil {

// A NUL-terminated text handed to the library by value. It neither owns nor copies the text;
// `length` is carried along but never read: the text runs to its first zero byte.
struct cstring_ref {
    const char* text;
    std::int32_t length;

    cstring_ref(const char* text, std::int32_t length) : text(text), length(length) {}
    const char* c_str() const { return text; }
};

// Raised when a file operation cannot go on. The message lives inside the object (at most 255 bytes and
// a terminating zero), so building or copying one never allocates; a copy holds a field of its own.
struct filesystem_error : std::runtime_error {
    static constexpr std::size_t message_capacity = 256;

    // `text` must not be null; a longer text is cut after its 255th byte (a byte, not a character).
    explicit filesystem_error(const char* text);

    const char* what() const noexcept override;

    char message[message_capacity];
};

// Open flags: bits of `file_operator::flags` and of the flags argument of `reset` and `open`.
constexpr std::int32_t open_read = 0x01;
constexpr std::int32_t open_write = 0x02;
constexpr std::int32_t open_append = 0x04;
constexpr std::int32_t open_binary = 0x40;
constexpr std::int32_t open_text = 0x80;

// Owns at most one open stdio stream.
struct file_handle {
    file_handle() = default;
    file_handle(const file_handle&) = delete;
    file_handle& operator=(const file_handle&) = delete;
    ~file_handle();

    // Closes a held stream (a failing fclose gives it up all the same); afterwards none is held.
    void close();

    std::FILE* stream = nullptr;
};

// One stdio file with the path and the open flags last stored by a successful `reset`.
struct file_operator : file_handle {
    file_operator() = default;
    ~file_operator();

    // Closes the held stream, then stores path and flags. With `open_read` the path must exist,
    // otherwise nothing is stored and the result is false. A null or empty text raises invalid_argument.
    bool reset(cstring_ref path, std::int32_t flags);

    // Opens `path` with the fopen mode built from `flags`. A stream held before is not closed; on
    // success the new one takes its place, on failure it stays held.
    bool open(const char* path, std::int32_t flags);

    std::string path;
    std::int32_t flags = 0;
};

// 1 when `path` is not null and names something that exists (a directory too), else 0.
int path_exists(const char* path);
bool file_exists(cstring_ref path);

// A growable block from the runtime heap, obtained with realloc and released with free.
// Either `data` is null and `size` 0, or `data` holds a block of exactly `size` bytes.
struct memory_buffer {
    explicit memory_buffer(std::size_t size);
    memory_buffer(const memory_buffer&) = delete;
    memory_buffer& operator=(const memory_buffer&) = delete;
    virtual ~memory_buffer();

    // Resizes `block` (null for a new one) to `new_size` bytes and holds the result. A size of 0
    // releases `block` and leaves the buffer empty (false). Raises logic_error when memory runs out,
    // leaving `data`, `size` and `block` as they were.
    bool reallocate(void* block, std::size_t new_size);

    char* data = nullptr;
    std::size_t size = 0;
};

// Reads everything an open stream still holds into the caller's buffer, never writing more than
// `capacity` bytes and writing no terminating zero. Each call starts again at `destination` with the
// full `capacity`; the functor itself is never changed.
struct all_read_functor {
    char* destination;
    std::size_t capacity;
    std::size_t chunk_size;

    bool operator()(file_operator& file) const;
};

}  // namespace qvutil
