// The library's window and how a drawing screen is shown in it with GDI.
#include "platform/win32/window.hpp"

#include <cstring>

#include "platform/win32/input.hpp"
#include "platform/win32/win32_owners.hpp"

namespace dxwin {

namespace {

// Serves as both class name and caption, and the destructor unregisters the class by this name.
constexpr const char* window_name = "DxLib";
// A caption, a close button and a minimise button; no sizing border, no maximise button.
constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// True when the foreground window belongs to this thread, which includes the window created here.
bool in_foreground()
{
    HWND foreground = GetForegroundWindow();
    return foreground != nullptr && GetWindowThreadProcessId(foreground, nullptr) == GetCurrentThreadId();
}

void set_masks(surface_bitmap_info& info, DWORD red, DWORD green, DWORD blue)
{
    // For BI_BITFIELDS the three masks fill the first three colour-table slots, in red, green,
    // blue order.
    const DWORD masks[3] = {red, green, blue};
    std::memcpy(info.colours, masks, sizeof masks);
}

// Copies the whole surface to the top-left corner of the device context.
void paint_surface(HDC dc, const surface& screen)
{
    const surface_bitmap_info info = describe_surface(screen);
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(screen.width), static_cast<DWORD>(screen.height), 0, 0, 0,
                      static_cast<UINT>(screen.height), screen.pixels.data(), info.get(), DIB_RGB_COLORS);
}

}  // namespace

// --- the presenter ---

surface_bitmap_info describe_surface(const surface& screen)
{
    // Zeroed so that biClrUsed and the colour table stay 0 for layouts that set neither.
    surface_bitmap_info info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = screen.width;
    info.header.biHeight = -screen.height;  // negative: rows top-down, as the surface keeps them
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits_per_pixel(screen.layout));
    // BI_RGB suits palette8 and xrgb8888; the 16-bit layouts switch below to bit fields, so GDI
    // reads the exact masks.
    info.header.biCompression = BI_RGB;

    switch (screen.layout) {
        case pixel_layout::rgb565:
            info.header.biCompression = BI_BITFIELDS;
            set_masks(info, 0xF800, 0x07E0, 0x001F);
            break;
        case pixel_layout::rgb555:
            info.header.biCompression = BI_BITFIELDS;
            set_masks(info, 0x7C00, 0x03E0, 0x001F);
            break;
        case pixel_layout::palette8:
            info.header.biClrUsed = 256;
            for (std::size_t index = 0; index < screen.palette.size(); ++index) {
                const rgb& entry = screen.palette[index];
                // A colour-table entry is stored in blue, green, red, reserved order.
                info.colours[index] = {entry.blue, entry.green, entry.red, 0};
            }
            break;
        case pixel_layout::xrgb8888:
            break;
    }
    return info;
}

// --- the window ---

library_window::library_window(const surface& shown) : shown_(shown), instance_(GetModuleHandleA(nullptr)) {}

std::unique_ptr<library_window> library_window::open(const surface& shown)
{
    std::unique_ptr<library_window> window(new library_window(shown));
    // Returns null when registration or creation fails; the unique_ptr's destructor then undoes
    // whatever create managed to do.
    if (!window->create()) return nullptr;
    return window;
}

bool library_window::create()
{
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &library_window::procedure;
    window_class.hInstance = instance_;
    window_class.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    window_class.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    window_class.lpszClassName = window_name;
    class_registered_ = RegisterClassExA(&window_class) != 0;
    if (!class_registered_) return false;

    // The client area matches the surface. AdjustWindowRectEx grows the rectangle to the outer
    // size for this style, and the window is centred on the primary screen.
    RECT frame{0, 0, shown_.width, shown_.height};
    AdjustWindowRectEx(&frame, window_style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;

    // The procedure takes the object from the creation parameter and records the handle.
    if (CreateWindowExA(0, window_name, window_name, window_style, x, y, width, height, nullptr, nullptr,
                        instance_, this) == nullptr) {
        return false;
    }
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    UpdateWindow(window_);
    // Keeps an activation that WM_ACTIVATEAPP already recorded during creation, and adds the
    // foreground check.
    active_ = active_ || in_foreground();
    // window_ was set by the procedure at WM_NCCREATE; it is null only if the window has already
    // been destroyed.
    return window_ != nullptr;
}

library_window::~library_window()
{
    // The window is destroyed before the class is unregistered, because unregistering fails while
    // a window of the class exists.
    if (window_ != nullptr) DestroyWindow(window_);
    if (class_registered_) UnregisterClassA(window_name, instance_);
}

void library_window::paint_now() const
{
    // Paints outside WM_PAINT, straight through the window's device context, so a frame shows at
    // once.
    if (window_ == nullptr) return;
    window_dc dc(window_);
    if (dc.get() != nullptr) paint_surface(dc.get(), shown_);
}

LRESULT CALLBACK library_window::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Every message reaches on_window_message first, including those sent before the object can be
    // found.
    on_window_message(window, message, wparam, lparam);

    // WM_NCCREATE carries the this pointer that create passed in. Storing it in the window's user
    // data lets later messages find the object.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<library_window*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<library_window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages before WM_NCCREATE, or after WM_NCDESTROY has cleared the pointer, get default
    // handling.
    if (self == nullptr) return DefWindowProcA(window, message, wparam, lparam);
    return self->handle_message(window, message, wparam, lparam);
}

LRESULT library_window::handle_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
        case WM_ACTIVATEAPP:
            // wparam is nonzero when the application is being activated and zero when it is
            // deactivated.
            active_ = wparam != FALSE;
            break;
        case WM_ERASEBKGND:
            // Reporting the background as erased avoids a fill that would show before the paint.
            return 1;  // the paint covers the whole client area
        case WM_PAINT: {
            // BeginPaint validates the update region; without it, WM_PAINT would keep arriving.
            paint_session paint(window);
            if (paint.get() != nullptr) paint_surface(paint.get(), shown_);
            return 0;
        }
        case WM_CLOSE:
            // Only the window is destroyed here; the object stays alive, and WM_NCDESTROY nulls
            // its window_.
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            active_ = false;
            break;
        case WM_NCDESTROY:
            // The last message: clearing the pointer stops further messages from reaching the
            // object, and the null window_ keeps the destructor from destroying the window again.
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            window_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace dxwin
