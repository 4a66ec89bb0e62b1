#pragma once
// Waits for the display's vertical blank where the system offers a way: the desktop compositor's
// flush while composition is on, else the display driver's vertical blank event. Where neither
// is at hand (some systems and emulators), waiting returns at once. The ways are looked up at the
// first wait, which comes after the first picture, so that the start loads nothing for them.
#include <windows.h>

#include "platform/win32/win32_owners.hpp"

namespace dxwin {

class vertical_blank {
public:
    vertical_blank();
    ~vertical_blank();
    vertical_blank(const vertical_blank&) = delete;
    vertical_blank& operator=(const vertical_blank&) = delete;

    void wait();

private:
    using composition_query = HRESULT(WINAPI*)(BOOL*);
    using composition_flush = HRESULT(WINAPI*)();
    using adapter_close = LONG(APIENTRY*)(const void*);
    using blank_wait = LONG(APIENTRY*)(const void*);

    void open();
    bool wait_for_compositor();
    bool wait_for_adapter();

    bool opened_ = false;
    unique_library compositor_library_;
    composition_query is_composition_enabled_ = nullptr;
    composition_flush flush_ = nullptr;

    UINT adapter_ = 0;  // 0: none open
    UINT source_ = 0;
    adapter_close close_adapter_ = nullptr;
    blank_wait wait_for_blank_ = nullptr;
};

}  // namespace dxwin
