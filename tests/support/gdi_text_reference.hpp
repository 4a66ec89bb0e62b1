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
    dib_canvas(int width, int height);
    ~dib_canvas();
    dib_canvas(const dib_canvas&) = delete;
    dib_canvas& operator=(const dib_canvas&) = delete;

    bool ready() const;

    // White text, transparent background, the reference point at the cell's top-left.
    void use_font(HFONT font);

    void text_out(int x, int y, const std::string& text);

    // Waits for GDI to finish drawing into the bits.
    void flush();

    std::uint32_t pixel(int x, int y) const;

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
dxwin::unique_font copy_of_font(HFONT font);

}  // namespace glyph_reference
