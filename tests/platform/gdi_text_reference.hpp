#pragma once
// GDI's own text drawing on a memory DIB, as the reference the stand-in's glyphs are held to.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/win32/win32_owners.hpp"

namespace glyph_reference {

// A top-down 32-bit DIB section selected into a memory device context, all black at first.
class dib_canvas {
public:
    dib_canvas(int width, int height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (dc_ != nullptr && bitmap_ != nullptr) previous_bitmap_ = SelectObject(dc_, bitmap_);
        width_ = width;
        height_ = height;
    }
    ~dib_canvas()
    {
        if (previous_font_ != nullptr) SelectObject(dc_, previous_font_);
        if (previous_bitmap_ != nullptr) SelectObject(dc_, previous_bitmap_);
        if (bitmap_ != nullptr) DeleteObject(bitmap_);
        if (dc_ != nullptr) DeleteDC(dc_);
    }
    dib_canvas(const dib_canvas&) = delete;
    dib_canvas& operator=(const dib_canvas&) = delete;

    bool ready() const { return previous_bitmap_ != nullptr && bits_ != nullptr; }

    // White text, transparent background, the reference point at the cell's top-left.
    void use_font(HFONT font)
    {
        HGDIOBJ previous = SelectObject(dc_, font);
        if (previous_font_ == nullptr) previous_font_ = previous;
        SetTextColor(dc_, RGB(255, 255, 255));
        SetBkMode(dc_, TRANSPARENT);
        SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    }

    void text_out(int x, int y, const std::string& text)
    {
        TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
    }

    // Waits for GDI to finish drawing into the bits.
    void flush() { GdiFlush(); }

    std::uint32_t pixel(int x, int y) const
    {
        return static_cast<const std::uint32_t*>(bits_)[static_cast<std::size_t>(y) * width_ + x] &
               0x00FFFFFFu;
    }

    int width() const { return width_; }
    int height() const { return height_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_bitmap_ = nullptr;
    HGDIOBJ previous_font_ = nullptr;
    void* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// The same font as `font`, made anew from its LOGFONT so that both can be selected at once.
inline dxwin::unique_font copy_of_font(HFONT font)
{
    LOGFONTA description{};
    if (GetObjectA(font, sizeof description, &description) == 0) return nullptr;
    return dxwin::unique_font(CreateFontIndirectA(&description));
}

}  // namespace glyph_reference
