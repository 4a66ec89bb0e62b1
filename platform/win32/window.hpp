#pragma once
// The library's window: class and title "DxLib", a fixed client area centred on the desktop,
// shown and active. It shows one surface (the front screen) whenever it is painted, handing its
// memory to GDI as it is.
#include <windows.h>

#include <memory>

#include "platform/win32/surface.hpp"

namespace dxwin {

class library_window {
public:
    // Null when the window class or the window cannot be made. `shown` outlives the window.
    static std::unique_ptr<library_window> open(const surface& shown);
    ~library_window();
    library_window(const library_window&) = delete;
    library_window& operator=(const library_window&) = delete;

    // Null once the window has been closed.
    HWND handle() const { return window_; }
    // The application is in the foreground (one of its windows is active).
    bool is_active() const { return active_; }
    // Paints the shown surface now, without waiting for the next paint message.
    void paint_now() const;

private:
    explicit library_window(const surface& shown);
    bool create();
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    const surface& shown_;
    HINSTANCE instance_;
    bool class_registered_ = false;
    HWND window_ = nullptr;
    bool active_ = false;
};

// A BITMAPINFO with room for the three masks of 16 bits or the 256 entries of 8 bits.
struct surface_bitmap_info {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];

    const BITMAPINFO* get() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// How GDI is to read the surface's memory: top-down rows, bit fields for 16 bits, the palette
// for 8 bits.
surface_bitmap_info describe_surface(const surface& screen);

}  // namespace dxwin
