#include "platform/win32/display_format.hpp"

#include "platform/win32/window_dc.hpp"

namespace dxwin {

namespace {

constexpr DWORD green_mask_565 = 0x07E0;

class gdi_bitmap {
public:
    explicit gdi_bitmap(HBITMAP bitmap) : bitmap_(bitmap) {}
    ~gdi_bitmap()
    {
        if (bitmap_ != nullptr) DeleteObject(bitmap_);
    }
    gdi_bitmap(const gdi_bitmap&) = delete;
    gdi_bitmap& operator=(const gdi_bitmap&) = delete;

    HBITMAP get() const { return bitmap_; }

private:
    HBITMAP bitmap_;
};

struct bitmap_info_with_masks {
    BITMAPINFOHEADER header;
    DWORD masks[3];
};

// The display's green mask, read from a bitmap compatible with it; 5:6:5 when it cannot be told.
DWORD display_green_mask(HDC screen)
{
    gdi_bitmap bitmap(CreateCompatibleBitmap(screen, 1, 1));
    if (bitmap.get() == nullptr) return green_mask_565;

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
    const DWORD green_mask = bits == 16 ? display_green_mask(screen.get()) : 0;
    format.layout = layout_for_display(bits, green_mask);
    if (format.layout == pixel_layout::palette8) format.palette = display_palette(screen.get());
    return format;
}

}  // namespace dxwin
