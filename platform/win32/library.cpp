// The game library's start and end, its message pump and the present, its log and the wait for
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

// A line of the log written as a step of the start, in the order of the running library's parts.
struct start_line {
    start_line(app_log& log, const std::string& text) { log.line(text.c_str()); }
};

std::string screen_line(const display_format& format);
std::unique_ptr<library_window> opened_window(app_log& log, const surface& shown);

// Everything the running library holds, in the order of the start: made part by part at the
// start, released in the reverse order at the end, and so also when a step of the start fails.
// The log comes first, so that it is opened before any step and closed after the last.
struct running_parts {
    running_parts();
    running_parts(const running_parts&) = delete;
    running_parts& operator=(const running_parts&) = delete;

    app_log log;
    start_line logged_start{log, "start"};
    library_state state{query_display_format()};
    start_line logged_screen{log, screen_line(state.format)};
    vertical_blank blank;
    font_table fonts;
    std::unique_ptr<library_window> window{opened_window(log, state.front)};
    input_devices input;  // once the window exists
};

// The stand-in's whole state: the choice given before the start, and the running library.
struct stand_in_state {
    // Only the windowed way is offered, so the choice is merely recorded.
    bool window_mode_chosen = false;
    // Null while the library is not running. The other parts reach it through running_library(),
    // running_fonts(), running_input(), main_window() and draw_target().
    std::unique_ptr<running_parts> running;
};

stand_in_state stand_in;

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

std::string screen_line(const display_format& format)
{
    return "screen: " + std::to_string(screen_width) + " x " + std::to_string(screen_height) + ", " +
           layout_name(format.layout);
}

// Why a start ends early: a step that failed and has said so in the log.
struct start_refused {};

std::unique_ptr<library_window> opened_window(app_log& log, const surface& shown)
{
    std::unique_ptr<library_window> window = library_window::open(shown);
    if (!window) {
        log.line("the window could not be opened");
        throw start_refused{};
    }
    return window;
}

running_parts::running_parts()
{
    log.line("ready");
}

// False, with everything made so far released again, when a step fails.
bool start_library()
{
    return out_of_memory_as(false, [] {
        try {
            stand_in.running = std::make_unique<running_parts>();
            return true;
        } catch (const start_refused&) {
            return false;
        }
    });
}

// Closes the window and releases everything.
void end_library()
{
    stand_in.running->log.line("end");
    stand_in.running.reset();
}

}  // namespace

library_state::library_state(const display_format& display)
    : format(display),
      front(screen_width, screen_height, display.layout),
      back(screen_width, screen_height, display.layout)
{
    front.palette = display.palette;
    back.palette = display.palette;
}

library_state* running_library()
{
    return stand_in.running ? &stand_in.running->state : nullptr;
}

font_table* running_fonts()
{
    return stand_in.running ? &stand_in.running->fonts : nullptr;
}

input_devices* running_input()
{
    return stand_in.running ? &stand_in.running->input : nullptr;
}

HWND main_window()
{
    const running_parts* library = stand_in.running.get();
    return library != nullptr && library->window ? library->window->handle() : nullptr;
}

surface* draw_target()
{
    return stand_in.running ? stand_in.running->state.target : nullptr;
}

bool wait_while_inactive()
{
    if (!stand_in.running || !stand_in.running->window) return false;
    const library_window& window = *stand_in.running->window;
    while (window.handle() != nullptr && !window.is_active()) {
        if (!dispatch_next_message()) return false;
    }
    return window.handle() != nullptr;
}

}  // namespace dxwin

namespace dxlib {

int ChangeWindowMode(int windowed)
{
    dxwin::stand_in.window_mode_chosen = windowed != 0;
    return 0;
}

int InitLibrary()
{
    if (dxwin::stand_in.running) return start_succeeded;
    const dxwin::stage_timer timing(dxwin::start_stage::library_start);
    if (!dxwin::start_library()) return start_failed;
    dxwin::stand_in.running->log.line(
        dxwin::stand_in.window_mode_chosen ? "window mode" : "window mode (full screen not offered)");
    return start_succeeded;
}

int EndLibrary()
{
    if (!dxwin::stand_in.running) return -1;
    dxwin::end_library();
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
    dxwin::running_parts& library = *dxwin::stand_in.running;
    dxwin::library_state& state = library.state;
    // The front screen keeps a copy, so that a repaint of the window shows the same picture.
    std::memcpy(state.front.pixels.data(), state.back.pixels.data(), state.back.pixels.size());
    library.blank.wait();
    library.window->paint_now();
    return 0;
}

}  // namespace dxlib
