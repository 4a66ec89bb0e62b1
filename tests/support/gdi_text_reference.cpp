/*
 * Owns a memory DC with a 32-bit DIB section selected into it, so GDI text can be drawn there and
 * read back pixel by pixel. The constructor selects the bitmap, use_font selects a font and sets
 * white transparent drawing, and the destructor puts back the DC's original objects before
 * deleting them. Callers check ready() first and call flush() before reading pixels.
 */
#include "tests/support/gdi_text_reference.hpp"

namespace glyph_reference {

dib_canvas::dib_canvas(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, so row y starts at y * width in the bits.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    // The bitmap is selected only when both objects exist; a null previous_bitmap_ is what makes
    // ready() false.
    if (dc_ != nullptr && bitmap_ != nullptr) previous_bitmap_ = SelectObject(dc_, bitmap_);
    width_ = width;
    height_ = height;
}

dib_canvas::~dib_canvas()
{
    // The original font and bitmap are put back before the bitmap and DC are deleted.
    if (previous_font_ != nullptr) SelectObject(dc_, previous_font_);
    if (previous_bitmap_ != nullptr) SelectObject(dc_, previous_bitmap_);
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    if (dc_ != nullptr) DeleteDC(dc_);
}

bool dib_canvas::ready() const
{
    return previous_bitmap_ != nullptr && bits_ != nullptr;
}

void dib_canvas::use_font(HFONT font)
{
    HGDIOBJ previous = SelectObject(dc_, font);
    // Only the first replaced font is kept, so the destructor restores the DC's own font and not
    // one chosen by an earlier call.
    if (previous_font_ == nullptr) previous_font_ = previous;
    SetTextColor(dc_, RGB(255, 255, 255));
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

void dib_canvas::text_out(int x, int y, const std::string& text)
{
    TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
}

void dib_canvas::flush()
{
    GdiFlush();
}

std::uint32_t dib_canvas::pixel(int x, int y) const
{
    // Rows of 32-bit pixels need no padding, so the stride is exactly width; the mask drops the
    // top byte and leaves 0x00RRGGBB.
    return static_cast<const std::uint32_t*>(bits_)[static_cast<std::size_t>(y) * width_ + x] & 0x00FFFFFFu;
}

dxwin::unique_font copy_of_font(HFONT font)
{
    LOGFONTA description{};
    // GetObjectA returns 0 when `font` cannot be described, and the result is then null.
    if (GetObjectA(font, sizeof description, &description) == 0) return nullptr;
    return dxwin::unique_font(CreateFontIndirectA(&description));
}

}  // namespace glyph_reference
