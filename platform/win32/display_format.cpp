#include "platform/win32/display_format.hpp"

#include <ddraw.h>

#include "platform/win32/win32_owners.hpp"

namespace dxwin {

namespace {

constexpr DWORD green_mask_565 = 0x07E0;

struct bitmap_info_with_masks {
    BITMAPINFOHEADER header;
    DWORD masks[3];
};

// The green mask of the display mode as the display driver reports it; 0 when it cannot be told.
// Asked first because GDI may describe its own bitmaps rather than the display (Wine gives 5:5:5
// for every 16-bit display).
DWORD display_mode_green_mask()
{
    using direct_draw_create = HRESULT(WINAPI*)(GUID*, IDirectDraw**, IUnknown*);
    const unique_library library(LoadLibraryA("ddraw.dll"));
    if (!library) return 0;
    const auto create = find_function<direct_draw_create>(library.get(), "DirectDrawCreate");
    IDirectDraw* created = nullptr;
    if (create == nullptr || FAILED(create(nullptr, &created, nullptr)) || created == nullptr) return 0;
    const unique_com<IDirectDraw> direct_draw(created);

    DDSURFACEDESC mode{};
    mode.dwSize = sizeof mode;
    if (FAILED(direct_draw->GetDisplayMode(&mode)) || !(mode.ddpfPixelFormat.dwFlags & DDPF_RGB)) return 0;
    return mode.ddpfPixelFormat.dwGBitMask;
}

// The display's green mask, read from a bitmap compatible with it; 5:6:5 when it cannot be told.
DWORD bitmap_green_mask(HDC screen)
{
    const unique_bitmap bitmap(CreateCompatibleBitmap(screen, 1, 1));
    if (!bitmap) return green_mask_565;

    bitmap_info_with_masks info{};
    info.header.biSize = sizeof info.header;
    BITMAPINFO* as_info = reinterpret_cast<BITMAPINFO*>(&info);
    // The first call fills in the header; the second, asked for bit fields, the masks.
    if (GetDIBits(screen, bitmap.get(), 0, 1, nullptr, as_info, DIB_RGB_COLORS) == 0) return green_mask_565;
    if (info.header.biCompression != BI_BITFIELDS) return green_mask_565;
    if (GetDIBits(screen, bitmap.get(), 0, 1, nullptr, as_info, DIB_RGB_COLORS) == 0) return green_mask_565;
    return info.masks[1] != 0 ? info.masks[1] : green_mask_565;
}

std::array<rgb, 256> display_palette(HDC screen)
{
    PALETTEENTRY entries[256] = {};
    GetSystemPaletteEntries(screen, 0, 256, entries);
    std::array<rgb, 256> palette{};
    for (std::size_t index = 0; index < palette.size(); ++index) {
        palette[index] = {entries[index].peRed, entries[index].peGreen, entries[index].peBlue};
    }
    return palette;
}

}  // namespace

pixel_layout layout_for_display(int bits_per_pixel, DWORD green_mask)
{
    if (bits_per_pixel <= 8) return pixel_layout::palette8;
    if (bits_per_pixel <= 16) {
        return bits_per_pixel == 16 && green_mask == green_mask_565 ? pixel_layout::rgb565
                                                                    : pixel_layout::rgb555;
    }
    return pixel_layout::xrgb8888;
}

display_format query_display_format()
{
    window_dc screen(nullptr);
    display_format format;
    if (screen.get() == nullptr) return format;

    const int bits = GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES);
    DWORD green_mask = 0;
    if (bits == 16) {
        green_mask = display_mode_green_mask();
        if (green_mask == 0) green_mask = bitmap_green_mask(screen.get());
    }
    format.layout = layout_for_display(bits, green_mask);
    if (format.layout == pixel_layout::palette8) format.palette = display_palette(screen.get());
    return format;
}

}  // namespace dxwin
