#pragma once
// The picture file of a screen rectangle and how it reaches the disk. The file is built whole in
// memory: a bottom-up BMP with the 40-byte information header, 24 bits per pixel from 16- and
// 32-bit surfaces, 8 bits with the palette from 8-bit ones. It is then written where, and only
// where, a plain write of the name would succeed. Where the result cannot be told from a plain
// write, the bytes go to a new file beside the old one, which they then replace in one step, so
// that a failure or a kill leaves the whole old picture or the whole new one; everywhere else the
// old file is written over in place, as a plain write does it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win32/surface.hpp"

namespace dxwin {

// Right and bottom are exclusive.
struct pixel_rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The part of the rectangle that lies on the surface.
pixel_rect clamp_to_surface(const surface& screen, pixel_rect rect);

bool is_empty(pixel_rect rect);

// Bytes of the whole file for a picture of that size taken from a surface of that layout.
std::size_t bmp_file_size(pixel_layout layout, int width, int height);

// The file's bytes for the rectangle, which must be clamped and not empty.
// Throws std::bad_alloc when the memory for the picture cannot be obtained.
std::vector<std::uint8_t> encode_bmp(const surface& screen, pixel_rect rect);

// The name is used exactly as given. True when the file under that name now holds the bytes;
// false when it could not be written. An existing file that is read-only or cannot be opened for
// writing is refused before anything is written; a symbolic link is written through to the file
// it names, or makes it. An old file is replaced only when it is an ordinary file of one name with
// the owner and access a new file gets; otherwise, and where its replace is refused or the disk
// has no room for a second copy, it is written over in place. A failed replace keeps the old file
// whole and leaves nothing beside it that holds the picture; a failed write in place may leave it
// partly written, as a failed plain write does.
bool write_file_replacing(const char* name, const std::vector<std::uint8_t>& bytes);

}  // namespace dxwin
