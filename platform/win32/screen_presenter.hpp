#pragma once
// Shows a drawing screen in a window's client area with GDI.
#include <windows.h>

#include "platform/win32/surface.hpp"

namespace dxwin {

// A BITMAPINFO with room for the three masks of 16 bits or the 256 entries of 8 bits.
struct surface_bitmap_info {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];

    const BITMAPINFO* get() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// How GDI is to read the surface's memory: top-down rows, bit fields for 16 bits, the palette
// for 8 bits.
surface_bitmap_info describe_surface(const surface& screen);

// Copies the whole surface to the top-left corner of the device context.
void paint_surface(HDC dc, const surface& screen);

}  // namespace dxwin
