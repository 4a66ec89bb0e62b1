// Drawing screens, the display's format and colour encoding, and the operations that choose,
// clear and describe the screen.
#include "platform/win32/surface.hpp"

#include <windows.h>

#include <ddraw.h>

#include <algorithm>
#include <cstring>

#include "platform/dxlib.hpp"
#include "platform/win32/library.hpp"
#include "platform/win32/win32_owners.hpp"

namespace dxwin {

namespace {

// bits_per_pixel returns 8, 16 or 32, so this is 1, 2 or 4 with no remainder.
int bytes_per_pixel(pixel_layout layout)
{
    return bits_per_pixel(layout) / 8;
}

// Rows start on 4-byte boundaries so that a surface can be handed to GDI as it is.
int row_pitch(int width, pixel_layout layout)
{
    // Rounds up to a multiple of 4. Width 3 in rgb565 is 6 bytes, and (6 + 3) / 4 * 4 = 8, so each
    // row ends with 2 padding bytes that no pixel read or write touches.
    return (width * bytes_per_pixel(layout) + 3) / 4 * 4;
}

// Used for channel differences between -255 and 255, so the square always fits in an int.
int squared(int value)
{
    return value * value;
}

}  // namespace

// --- surfaces ---

int bits_per_pixel(pixel_layout layout)
{
    // The sizes here are the ones row_pitch, read_pixel, write_pixel and the bitmap header all
    // rely on.
    switch (layout) {
        case pixel_layout::palette8:
            return 8;
        case pixel_layout::rgb565:
        case pixel_layout::rgb555:
            return 16;
        case pixel_layout::xrgb8888:
            return 32;
    }
    // Reached only for a value outside the enumerators; it gets the width of the default layout,
    // xrgb8888.
    return 32;
}

// The pixel vector is value-initialised, so every byte, padding included, starts at 0. The product
// pitch * height is taken in size_t.
surface::surface(int width, int height, pixel_layout layout)
    : width(width),
      height(height),
      layout(layout),
      pitch(row_pitch(width, layout)),
      pixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height))
{
}

std::uint32_t surface::read_pixel(int x, int y) const
{
    const int size = bytes_per_pixel(layout);
    // Nothing checks the coordinates; the header's precondition that x and y lie inside the
    // surface keeps this address within pixels.
    const std::uint8_t* at = pixels.data() + static_cast<std::size_t>(y) * pitch + x * size;
    std::uint32_t value = 0;
    // Assembles a little-endian value from the highest byte down: the rgb565 bytes 0x1F, 0xF8 give
    // 0xF8, then 0xF81F.
    for (int byte = size - 1; byte >= 0; --byte) value = (value << 8) | at[byte];
    return value;
}

void surface::write_pixel(int x, int y, std::uint32_t value)
{
    const int size = bytes_per_pixel(layout);
    std::uint8_t* at = pixels.data() + static_cast<std::size_t>(y) * pitch + x * size;
    // Stores the low size bytes of value, lowest first, and drops any higher bits. For example,
    // 0x12345 in rgb565 stores 0x45, 0x23.
    for (int byte = 0; byte < size; ++byte) at[byte] = static_cast<std::uint8_t>(value >> (8 * byte));
}

void surface::fill(std::uint32_t value)
{
    // An empty surface has no first row to copy from, so it is left as it is.
    if (height <= 0 || width <= 0) return;
    // One row is written pixel by pixel, the others are copies of it.
    for (int x = 0; x < width; ++x) write_pixel(x, 0, value);
    // Each row has the same pitch, so copying the finished row 0 works for every layout.
    for (int y = 1; y < height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * pitch, pixels.data(),
                    static_cast<std::size_t>(pitch));
    }
}

// --- colours ---

std::uint32_t encode_colour(pixel_layout layout, rgb colour)
{
    // The channels are widened to unsigned 32-bit values so the shifts below combine as unsigned
    // numbers.
    const std::uint32_t red = colour.red;
    const std::uint32_t green = colour.green;
    const std::uint32_t blue = colour.blue;
    switch (layout) {
        case pixel_layout::rgb565:
            // Each channel keeps its top bits. White becomes 31 << 11 | 63 << 5 | 31 = 0xFFFF, and
            // red 200 becomes 25 at bits 15-11.
            return (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3;
        case pixel_layout::rgb555:
            // Green also keeps only 5 bits here, so white gives 0x7FFF and bit 15 stays 0.
            return (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3;
        case pixel_layout::xrgb8888:
            return red << 16 | green << 8 | blue;
        case pixel_layout::palette8:
            break;  // needs the palette: see nearest_palette_index
    }
    // palette8 yields 0, since its value depends on a palette; GetColorFromRgb sends that layout
    // to nearest_palette_index instead.
    return 0;
}

rgb decode_colour(pixel_layout layout, std::uint32_t value)
{
    switch (layout) {
        case pixel_layout::rgb565:
            // Decoding does not restore the dropped bits: red 255 encodes to 31 and comes back as
            // 248.
            return {static_cast<std::uint8_t>((value >> 11 & 0x1F) << 3),
                    static_cast<std::uint8_t>((value >> 5 & 0x3F) << 2),
                    static_cast<std::uint8_t>((value & 0x1F) << 3)};
        case pixel_layout::rgb555:
            return {static_cast<std::uint8_t>((value >> 10 & 0x1F) << 3),
                    static_cast<std::uint8_t>((value >> 5 & 0x1F) << 3),
                    static_cast<std::uint8_t>((value & 0x1F) << 3)};
        case pixel_layout::xrgb8888:
            return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                    static_cast<std::uint8_t>(value)};
        case pixel_layout::palette8:
            break;  // needs the palette
    }
    // palette8 gives black, with all channels 0.
    return {};
}

int nearest_palette_index(const std::array<rgb, 256>& palette, rgb colour)
{
    int best_index = 0;
    // -1 marks that no entry has been seen yet, because a real distance is never negative; entry 0
    // is therefore always taken first.
    int best_distance = -1;
    for (int index = 0; index < static_cast<int>(palette.size()); ++index) {
        const rgb& entry = palette[static_cast<std::size_t>(index)];
        // The largest sum is 3 * 255 * 255 = 195075, well within int; squaring removes the sign of
        // the differences.
        const int distance = squared(entry.red - colour.red) + squared(entry.green - colour.green) +
                             squared(entry.blue - colour.blue);
        // Strictly smaller: on a tie the lower index stays.
        if (best_distance < 0 || distance < best_distance) {
            best_index = index;
            best_distance = distance;
        }
    }
    return best_index;
}

// --- the display format ---

namespace {

// Bits 10-5, six bits of green; layout_for_display picks rgb565 only on this exact mask.
constexpr DWORD green_mask_565 = 0x07E0;

// A BITMAPINFOHEADER with room after it for the three DWORD masks that GetDIBits writes for
// BI_BITFIELDS.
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
    // direct_draw is declared after library, so it is released first and the DLL is freed only
    // afterwards.
    const unique_library library(LoadLibraryA("ddraw.dll"));
    if (!library) return 0;
    const auto create = find_function<direct_draw_create>(library.get(), "DirectDrawCreate");
    IDirectDraw* created = nullptr;
    // Any failure to load, find or create gives 0, which query_display_format takes as a sign to
    // ask GDI instead.
    if (create == nullptr || FAILED(create(nullptr, &created, nullptr)) || created == nullptr) return 0;
    const unique_com<IDirectDraw> direct_draw(created);

    DDSURFACEDESC mode{};
    mode.dwSize = sizeof mode;
    // dwSize must be set before the call. A mode without the RGB flag, such as a palette mode, has
    // no green mask and gives 0.
    if (FAILED(direct_draw->GetDisplayMode(&mode)) || !(mode.ddpfPixelFormat.dwFlags & DDPF_RGB)) return 0;
    return mode.ddpfPixelFormat.dwGBitMask;
}

// The display's green mask, read from a bitmap compatible with it; 5:6:5 when it cannot be told.
DWORD bitmap_green_mask(HDC screen)
{
    // A 1×1 bitmap is enough, because only its format is asked for, never its pixels.
    const unique_bitmap bitmap(CreateCompatibleBitmap(screen, 1, 1));
    if (!bitmap) return green_mask_565;

    bitmap_info_with_masks info{};
    info.header.biSize = sizeof info.header;
    BITMAPINFO* as_info = reinterpret_cast<BITMAPINFO*>(&info);
    // The first call fills in the header; the second, asked for bit fields, the masks.
    if (GetDIBits(screen, bitmap.get(), 0, 1, nullptr, as_info, DIB_RGB_COLORS) == 0) return green_mask_565;
    // Only a bit-field bitmap carries masks; any other compression falls back to 5:6:5.
    if (info.header.biCompression != BI_BITFIELDS) return green_mask_565;
    if (GetDIBits(screen, bitmap.get(), 0, 1, nullptr, as_info, DIB_RGB_COLORS) == 0) return green_mask_565;
    // A zero mask counts as unknown.
    return info.masks[1] != 0 ? info.masks[1] : green_mask_565;
}

std::array<rgb, 256> display_palette(HDC screen)
{
    PALETTEENTRY entries[256] = {};
    // If the call fails, the zero-filled entries stay and the palette is all black.
    GetSystemPaletteEntries(screen, 0, 256, entries);
    std::array<rgb, 256> palette{};
    for (std::size_t index = 0; index < palette.size(); ++index) {
        palette[index] = {entries[index].peRed, entries[index].peGreen, entries[index].peBlue};
    }
    return palette;
}

}  // namespace

pixel_layout layout_for_display(int bits_per_pixel, std::uint32_t green_mask)
{
    // Any depth up to 8 bits, 1 or 4 included, uses the 8-bit palette layout.
    if (bits_per_pixel <= 8) return pixel_layout::palette8;
    if (bits_per_pixel <= 16) {
        // 16 bits with mask 0x07E0 gives rgb565; 15 bits, or 16 with any other mask, gives rgb555.
        return bits_per_pixel == 16 && green_mask == green_mask_565 ? pixel_layout::rgb565
                                                                    : pixel_layout::rgb555;
    }
    // 24 and 32 bits both map to xrgb8888.
    return pixel_layout::xrgb8888;
}

display_format query_display_format()
{
    window_dc screen(nullptr);
    display_format format;
    // Without a screen device context, the default format is returned: xrgb8888 with a zero
    // palette.
    if (screen.get() == nullptr) return format;

    // Colour depth is bits per plane times the number of planes.
    const int bits = GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES);
    DWORD green_mask = 0;
    // Only 16 bits needs a mask; layout_for_display ignores the mask at other depths, so 0 does no
    // harm there.
    if (bits == 16) {
        green_mask = display_mode_green_mask();
        if (green_mask == 0) green_mask = bitmap_green_mask(screen.get());
    }
    format.layout = layout_for_display(bits, green_mask);
    // The palette is read only for palette8; other layouts keep an all-zero palette.
    if (format.layout == pixel_layout::palette8) format.palette = display_palette(screen.get());
    return format;
}

}  // namespace dxwin

namespace dxlib {

namespace {

std::uint8_t channel(int value)
{
    // Out-of-range arguments are clamped: -5 gives 0 and 300 gives 255.
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

dxwin::display_format current_format()
{
    // While the library runs, its stored format is used; otherwise the display is queried again on
    // every call.
    dxwin::library_state* library = dxwin::running_library();
    return library != nullptr ? library->format : dxwin::query_display_format();
}

}  // namespace

int SetDrawTarget(int target)
{
    dxwin::library_state* library = dxwin::running_library();
    // Only the back buffer can be chosen, and only while the library runs; anything else returns
    // -1 and leaves the target unchanged.
    if (library == nullptr || target != back_buffer) return -1;
    library->target = &library->back;
    return 0;
}

int ClearDrawTarget()
{
    // When wait_while_inactive reports false, the call returns -1 without touching any pixels.
    if (!dxwin::wait_while_inactive()) return -1;
    dxwin::library_state* library = dxwin::running_library();
    // Value 0 is black in the 16- and 32-bit layouts and palette index 0 in palette8.
    library->target->fill(0);
    // The front screen is what the window shows: let the next paint show it cleared.
    if (library->target == &library->front) InvalidateRect(dxwin::main_window(), nullptr, FALSE);
    return 0;
}

int GetScreenSizeAndDepth(int* width, int* height, int* depth)
{
    // Null pointers are skipped, so a caller can ask for any subset; the result is always 0.
    if (width != nullptr) *width = dxwin::screen_width;
    if (height != nullptr) *height = dxwin::screen_height;
    // The depth comes from the layout, not the raw display depth, so a 24-bit display reports 32.
    if (depth != nullptr) *depth = dxwin::bits_per_pixel(current_format().layout);
    return 0;
}

int GetColorFromRgb(int red, int green, int blue)
{
    const dxwin::display_format format = current_format();
    const dxwin::rgb colour{channel(red), channel(green), channel(blue)};
    // In palette8 the result is a palette index rather than an encoded colour.
    if (format.layout == dxwin::pixel_layout::palette8)
        return dxwin::nearest_palette_index(format.palette, colour);
    // For example, (255, 0, 0) gives 0xF800 in rgb565 and 0xFF0000 in xrgb8888.
    return static_cast<int>(dxwin::encode_colour(format.layout, colour));
}

}  // namespace dxlib
