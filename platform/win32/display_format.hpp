#pragma once
// The pixel layout (and for 8 bits the palette) of the desktop, which the drawing screens take.
#include <windows.h>

#include <array>

#include "platform/win32/surface.hpp"

namespace dxwin {

struct display_format {
    pixel_layout layout = pixel_layout::xrgb8888;
    std::array<rgb, 256> palette{};  // the display's palette when layout is palette8
};

// 8 bits or fewer: the palette; 15 bits and 16 bits by their green mask (6 bits: 5:6:5, else
// 5:5:5); 24 bits counts as 32.
pixel_layout layout_for_display(int bits_per_pixel, DWORD green_mask);

display_format query_display_format();

}  // namespace dxwin
