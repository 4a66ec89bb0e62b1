/*
 * Shows a surface with GDI. A BITMAPINFO is built to match the surface's pixel layout: bit masks
 * for the two 16-bit layouts, a colour table for palette8, nothing extra for 32 bits.
 * SetDIBitsToDevice then copies the pixels straight from the surface's memory. paint_surface
 * rebuilds the description on each call, so palette changes show at the next paint.
 */
#include "platform/win32/screen_presenter.hpp"

#include <cstring>

namespace dxwin {

namespace {

void set_masks(surface_bitmap_info& info, DWORD red, DWORD green, DWORD blue)
{
    // Under BI_BITFIELDS, GDI reads the three masks from the DWORDs right after the header, which
    // is where colours[0..2] lie.
    const DWORD masks[3] = {red, green, blue};
    std::memcpy(info.colours, masks, sizeof masks);
}

}  // namespace

surface_bitmap_info describe_surface(const surface& screen)
{
    surface_bitmap_info info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = screen.width;
    info.header.biHeight = -screen.height;  // negative: rows top-down, as the surface keeps them
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits_per_pixel(screen.layout));
    info.header.biCompression = BI_RGB;

    switch (screen.layout) {
        case pixel_layout::rgb565:
            info.header.biCompression = BI_BITFIELDS;
            // For 5:6:5, red is the top 5 bits (0xF800), green the middle 6 (0x07E0) and blue the
            // low 5 (0x001F).
            set_masks(info, 0xF800, 0x07E0, 0x001F);
            break;
        case pixel_layout::rgb555:
            info.header.biCompression = BI_BITFIELDS;
            set_masks(info, 0x7C00, 0x03E0, 0x001F);
            break;
        case pixel_layout::palette8:
            // The table always claims 256 entries; the loop fills it in RGBQUAD's blue, green, red
            // order.
            info.header.biClrUsed = 256;
            for (std::size_t index = 0; index < screen.palette.size(); ++index) {
                const rgb& entry = screen.palette[index];
                info.colours[index] = {entry.blue, entry.green, entry.red, 0};
            }
            break;
        case pixel_layout::xrgb8888:
            break;
    }
    return info;
}

void paint_surface(HDC dc, const surface& screen)
{
    const surface_bitmap_info info = describe_surface(screen);
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(screen.width), static_cast<DWORD>(screen.height), 0, 0, 0,
                      static_cast<UINT>(screen.height), screen.pixels.data(), info.get(), DIB_RGB_COLORS);
}

}  // namespace dxwin
