#pragma once
// Owners of the GDI objects a font lives in: the font itself, the memory device context its glyphs
// are rasterised on, and the selection of the one into the other.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace dxwin {

struct font_deleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using unique_font = std::unique_ptr<std::remove_pointer_t<HFONT>, font_deleter>;

struct memory_dc_deleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using unique_memory_dc = std::unique_ptr<std::remove_pointer_t<HDC>, memory_dc_deleter>;

// Selects an object into a device context and puts the previous one back when it goes.
class object_selection {
public:
    object_selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~object_selection()
    {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }
    object_selection(const object_selection&) = delete;
    object_selection& operator=(const object_selection&) = delete;

    bool selected() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace dxwin
