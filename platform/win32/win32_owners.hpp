#pragma once
// Owners of the Windows handles the stand-in library holds: each gives its handle back to the
// system when it goes, so that no early return leaks one.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace dxwin {

// --- GDI objects (fonts, bitmaps): DeleteObject ---

struct gdi_object_deleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <typename Handle>
using unique_gdi_object = std::unique_ptr<std::remove_pointer_t<Handle>, gdi_object_deleter>;
using unique_font = unique_gdi_object<HFONT>;
using unique_bitmap = unique_gdi_object<HBITMAP>;

// --- device contexts ---

// A memory device context, made by CreateCompatibleDC.
struct memory_dc_deleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using unique_memory_dc = std::unique_ptr<std::remove_pointer_t<HDC>, memory_dc_deleter>;

// The device context of a window (or of the whole screen for a null window).
class window_dc {
public:
    explicit window_dc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~window_dc()
    {
        if (dc_ != nullptr) ReleaseDC(window_, dc_);
    }
    window_dc(const window_dc&) = delete;
    window_dc& operator=(const window_dc&) = delete;

    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// The device context of a WM_PAINT, between BeginPaint and EndPaint.
class paint_session {
public:
    explicit paint_session(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
    ~paint_session() { EndPaint(window_, &paint_); }
    paint_session(const paint_session&) = delete;
    paint_session& operator=(const paint_session&) = delete;

    HDC get() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Selects an object into a device context and puts the previous one back when it goes.
class object_selection {
public:
    object_selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~object_selection()
    {
        if (selected()) SelectObject(dc_, previous_);
    }
    object_selection(const object_selection&) = delete;
    object_selection& operator=(const object_selection&) = delete;

    bool selected() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// --- libraries and their functions ---

struct library_deleter {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using unique_library = std::unique_ptr<std::remove_pointer_t<HMODULE>, library_deleter>;

// The function `name` of a loaded library as the function pointer type it really has; null when
// the library is null or has no such function.
template <typename Function>
Function find_function(HMODULE library, const char* name)
{
    if (library == nullptr) return nullptr;
    // Through a plain function pointer type: FARPROC and the real signature differ.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// --- COM objects ---

template <typename Interface>
struct com_release {
    void operator()(Interface* object) const { object->Release(); }
};
template <typename Interface>
using unique_com = std::unique_ptr<Interface, com_release<Interface>>;

// --- files ---

// A file opened by CreateFileA or CreateFileW (INVALID_HANDLE_VALUE when it was not).
class file_handle {
public:
    explicit file_handle(HANDLE handle) : handle_(handle) {}
    ~file_handle() { close(); }
    file_handle(const file_handle&) = delete;
    file_handle& operator=(const file_handle&) = delete;

    bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

    // False when the system reports an error while closing (data may not have reached the file).
    bool close()
    {
        if (!is_open()) return true;
        const BOOL closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed != FALSE;
    }

    // Closes the file held (its close result is not wanted) and holds `handle` instead.
    void reset(HANDLE handle)
    {
        close();
        handle_ = handle;
    }

private:
    HANDLE handle_;
};

// --- memory the system allocates for its answers: LocalFree ---

struct local_memory_deleter {
    void operator()(void* memory) const { LocalFree(memory); }
};
using unique_local_memory = std::unique_ptr<void, local_memory_deleter>;

}  // namespace dxwin
