/*
 * Waits for the next vertical blank through the desktop compositor or, failing that, through the
 * kernel display interface in gdi32, looking both up lazily. wait calls open once, then tries
 * wait_for_compositor, and calls wait_for_adapter only when that returns false. open fills in the
 * function pointers and the adapter handle, which the later waits and the destructor share. An
 * adapter of 0 means none was opened, so both the adapter wait and the close are skipped.
 */
#include "platform/win32/vertical_blank.hpp"

#include "platform/win32/win32_owners.hpp"

namespace dxwin {

namespace {

// The kernel-mode display interface's records, as gdi32 takes them.
struct open_adapter_from_hdc {
    HDC dc;
    UINT adapter;
    LUID adapter_luid;
    UINT source;
};

struct close_adapter_record {
    UINT adapter;
};

struct wait_for_blank_record {
    UINT adapter;
    UINT device;
    UINT source;
};

using adapter_open = LONG(APIENTRY*)(open_adapter_from_hdc*);

}  // namespace

vertical_blank::vertical_blank() = default;

void vertical_blank::open()
{
    // Set before any lookup, so a failed open is never repeated and later waits simply fall back
    // or return at once.
    opened_ = true;
    compositor_library_.reset(LoadLibraryA("dwmapi.dll"));
    is_composition_enabled_ =
        find_function<composition_query>(compositor_library_.get(), "DwmIsCompositionEnabled");
    flush_ = find_function<composition_flush>(compositor_library_.get(), "DwmFlush");

    // GetModuleHandleA loads nothing, so this handle needs no freeing.
    HMODULE gdi = GetModuleHandleA("gdi32.dll");
    const auto open_adapter = find_function<adapter_open>(gdi, "D3DKMTOpenAdapterFromHdc");
    close_adapter_ = find_function<adapter_close>(gdi, "D3DKMTCloseAdapter");
    wait_for_blank_ = find_function<blank_wait>(gdi, "D3DKMTWaitForVerticalBlankEvent");
    // Unless all three functions are found, no adapter is opened and adapter_ stays 0.
    if (open_adapter == nullptr || close_adapter_ == nullptr || wait_for_blank_ == nullptr) return;

    window_dc screen(nullptr);
    open_adapter_from_hdc record{};
    record.dc = screen.get();
    // Zero means success for these calls; only then are the adapter and source kept for waiting
    // and closing.
    if (screen.get() != nullptr && open_adapter(&record) == 0) {
        adapter_ = record.adapter;
        source_ = record.source;
    }
}

vertical_blank::~vertical_blank()
{
    if (adapter_ != 0) {
        const close_adapter_record record{adapter_};
        close_adapter_(&record);
    }
}

void vertical_blank::wait()
{
    if (!opened_) open();
    if (wait_for_compositor()) return;
    wait_for_adapter();
}

bool vertical_blank::wait_for_compositor()
{
    if (is_composition_enabled_ == nullptr || flush_ == nullptr) return false;
    BOOL enabled = FALSE;
    // A failed query counts the same as composition being off.
    if (FAILED(is_composition_enabled_(&enabled)) || !enabled) return false;
    return SUCCEEDED(flush_());
}

bool vertical_blank::wait_for_adapter()
{
    if (adapter_ == 0) return false;
    const wait_for_blank_record record{adapter_, 0, source_};
    // Waits with device 0, using the adapter and source from open; a nonzero result means failure.
    return wait_for_blank_(&record) == 0;
}

}  // namespace dxwin
