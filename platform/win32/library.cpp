// The game library's start and end, its message pump and frame pacing, its log and the wait for
// the display's vertical blank.
#include "platform/win32/library.hpp"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/dxlib.hpp"
#include "platform/win32/fonts.hpp"
#include "platform/win32/input.hpp"
#include "platform/win32/stage_clock.hpp"
#include "platform/win32/win32_owners.hpp"
#include "platform/win32/window.hpp"

namespace dxwin {

namespace {

// The library's own log, "AppLog.txt" in the directory that is current at the start, emptied
// at each start. A log that cannot be written is no reason to fail: lines are then dropped.
class app_log {
public:
    app_log() : file_(std::fopen("AppLog.txt", "w")) {}
    void line(const char* text);

private:
    struct closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, closer> file_;
};

// Waits for the display's vertical blank where the system offers a way: the desktop compositor's
// flush while composition is on, else the display driver's vertical blank event. Where neither
// is at hand (some systems and emulators), waiting returns at once. The ways are looked up at the
// first wait, which comes after the first picture, so that the start loads nothing for them.
class vertical_blank {
public:
    vertical_blank() = default;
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

// Everything the running library holds: the log first, so that it is opened before any step.
struct running_parts {
    app_log log;
    library_state state;
    vertical_blank blank;
    std::unique_ptr<library_window> window;
};

// The running library, null while it is not running. The other parts reach it through
// running_library(), main_window() and draw_target().
std::unique_ptr<running_parts> running;

// The choice given before the start. Only the windowed way is offered, so it is merely recorded.
bool window_mode_chosen = false;

// Messages dispatched per pump while the window is active, so that a frame never stalls on a
// flood of them.
constexpr int messages_per_pump = 5;

// --- the log ---

void app_log::line(const char* text)
{
    if (!file_) return;
    std::fputs(text, file_.get());
    std::fputc('\n', file_.get());
    // Each line reaches the file at once, so the log holds what happened even after a crash.
    std::fflush(file_.get());
}

// --- the message pump ---

void dispatch(const MSG& message)
{
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

// Dispatches the messages already waiting, at most `limit` of them.
void dispatch_waiting_messages(int limit)
{
    MSG message;
    for (int count = 0; count < limit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++count) {
        if (message.message != WM_QUIT) dispatch(message);
    }
}

// Waits for the next message, posted or sent from another thread, and dispatches it; false when
// no more will come.
bool dispatch_next_message()
{
    // GetMessageA would handle a message sent from another thread inside itself and go on
    // waiting for a posted one; this wait returns for a sent message too, which the peek handles.
    if (MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_FAILED) {
        return false;
    }
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return true;
    if (message.message == WM_QUIT) return false;
    dispatch(message);
    return true;
}

// --- the vertical blank ---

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

void vertical_blank::open()
{
    opened_ = true;
    compositor_library_.reset(LoadLibraryA("dwmapi.dll"));
    is_composition_enabled_ =
        find_function<composition_query>(compositor_library_.get(), "DwmIsCompositionEnabled");
    flush_ = find_function<composition_flush>(compositor_library_.get(), "DwmFlush");

    HMODULE gdi = GetModuleHandleA("gdi32.dll");
    const auto open_adapter = find_function<adapter_open>(gdi, "D3DKMTOpenAdapterFromHdc");
    close_adapter_ = find_function<adapter_close>(gdi, "D3DKMTCloseAdapter");
    wait_for_blank_ = find_function<blank_wait>(gdi, "D3DKMTWaitForVerticalBlankEvent");
    if (open_adapter == nullptr || close_adapter_ == nullptr || wait_for_blank_ == nullptr) return;

    window_dc screen(nullptr);
    open_adapter_from_hdc record{};
    record.dc = screen.get();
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
    if (FAILED(is_composition_enabled_(&enabled)) || !enabled) return false;
    return SUCCEEDED(flush_());
}

bool vertical_blank::wait_for_adapter()
{
    if (adapter_ == 0) return false;
    const wait_for_blank_record record{adapter_, 0, source_};
    return wait_for_blank_(&record) == 0;
}

// --- start and end ---

const char* layout_name(pixel_layout layout)
{
    switch (layout) {
        case pixel_layout::palette8:
            return "8 bits, palette";
        case pixel_layout::rgb565:
            return "16 bits, 5:6:5";
        case pixel_layout::rgb555:
            return "16 bits, 5:5:5";
        case pixel_layout::xrgb8888:
            return "32 bits";
    }
    return "?";
}

void log_screen(running_parts& library)
{
    const std::string text = "screen: " + std::to_string(screen_width) + " x " +
                             std::to_string(screen_height) + ", " + layout_name(library.state.format.layout);
    library.log.line(text.c_str());
}

// The steps of the start that can fail; the state is already reachable, so that the fonts and
// the input see the screen and the window while they start.
bool start_steps(running_parts& library)
{
    library.log.line("start");
    library_state& state = library.state;
    state.format = query_display_format();
    state.front = surface(screen_width, screen_height, state.format.layout);
    state.back = surface(screen_width, screen_height, state.format.layout);
    state.front.palette = state.format.palette;
    state.back.palette = state.format.palette;
    state.target = &state.front;
    log_screen(library);
    start_fonts();

    library.window = library_window::open(state.front);
    if (!library.window) {
        library.log.line("the window could not be opened");
        return false;
    }
    start_input();
    library.log.line("ready");
    return true;
}

// False, with everything released again, when a step fails.
bool start_library()
{
    const bool started = out_of_memory_as(false, [] {
        running = std::make_unique<running_parts>();
        return start_steps(*running);
    });
    if (!started) {
        stop_input();
        stop_fonts();
        running.reset();
    }
    return started;
}

// Closes the window and releases everything.
void end_library(running_parts& library)
{
    library.log.line("end");
    stop_input();
    library.window.reset();
    stop_fonts();
    running.reset();
}

}  // namespace

library_state* running_library()
{
    return running ? &running->state : nullptr;
}

HWND main_window()
{
    return running && running->window ? running->window->handle() : nullptr;
}

surface* draw_target()
{
    return running ? running->state.target : nullptr;
}

bool wait_while_inactive()
{
    if (!running || !running->window) return false;
    const library_window& window = *running->window;
    while (window.handle() != nullptr && !window.is_active()) {
        if (!dispatch_next_message()) return false;
    }
    return window.handle() != nullptr;
}

}  // namespace dxwin

namespace dxlib {

int ChangeWindowMode(int windowed)
{
    dxwin::window_mode_chosen = windowed != 0;
    return 0;
}

int InitLibrary()
{
    if (dxwin::running) return start_succeeded;
    const dxwin::stage_timer timing(dxwin::start_stage::library_start);
    if (!dxwin::start_library()) return start_failed;
    dxwin::running->log.line(dxwin::window_mode_chosen ? "window mode"
                                                       : "window mode (full screen not offered)");
    return start_succeeded;
}

int EndLibrary()
{
    if (!dxwin::running) return -1;
    dxwin::end_library(*dxwin::running);
    return 0;
}

int PumpMessages()
{
    if (dxwin::main_window() == nullptr) return window_closed;
    dxwin::dispatch_waiting_messages(dxwin::messages_per_pump);
    return dxwin::wait_while_inactive() ? 0 : window_closed;
}

int PresentBackBuffer()
{
    if (!dxwin::wait_while_inactive()) return -1;
    dxwin::running_parts& library = *dxwin::running;
    dxwin::library_state& state = library.state;
    // The front screen keeps a copy, so that a repaint of the window shows the same picture.
    std::memcpy(state.front.pixels.data(), state.back.pixels.data(), state.back.pixels.size());
    library.blank.wait();
    library.window->paint_now();
    return 0;
}

}  // namespace dxlib
