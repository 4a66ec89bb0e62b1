/*
 * Drives the library's window-mode lifecycle on a real display. InitLibrary opens the window, and
 * PumpMessages, ClearDrawTarget, PresentBackBuffer and SaveScreenAsBmp are checked against window
 * state, activation and closing. Each screen_window test starts the library in SetUp and ends it
 * in TearDown, so every case begins with a fresh window whose draw target is the front screen.
 * Helpers post or send activation and close messages, some from a second thread, to show that the
 * operations keep dispatching while the application is inactive and return once it is active again
 * or the window is gone. screen_log makes its own folder the current directory to check the log
 * file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/dxlib.hpp"
#include "platform/win32/library.hpp"
#include "tests/support/display_environment.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

// Every case opens a window.
testing::Environment* const display = testing::AddGlobalTestEnvironment(new display_environment);

using bytes = std::vector<unsigned char>;

// The 54 header bytes (14 for the file header, 40 for the info header) plus 480 rows of 640 pixels
// at 3 bytes each; 1920 bytes per row is already a multiple of four, so there is no row padding.
constexpr std::size_t bmp_size_24 = 54 + 1920 * 480;

// The library started in window mode for one test, ended after it.
class screen_window : public testing::Test {
protected:
    void SetUp() override
    {
        // Window mode must be chosen before InitLibrary creates the window.
        dxlib::ChangeWindowMode(1);
        ASSERT_EQ(0, dxlib::InitLibrary());
    }
    void TearDown() override { dxlib::EndLibrary(); }
};

bytes text_bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

TEST_F(screen_window, opens_a_dxlib_window_with_a_640_by_480_client_area_centred_and_active)
{
    HWND window = dxwin::main_window();
    ASSERT_NE(nullptr, window);
    char text[64] = {};
    GetClassNameA(window, text, sizeof text);
    // The class name and the title are both compared as raw bytes.
    EXPECT_EQ((bytes{0x44, 0x78, 0x4C, 0x69, 0x62}), text_bytes(text));
    GetWindowTextA(window, text, sizeof text);
    EXPECT_EQ((bytes{0x44, 0x78, 0x4C, 0x69, 0x62}), text_bytes(text));

    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(640, client.right - client.left);
    EXPECT_EQ(480, client.bottom - client.top);

    RECT frame{};
    ASSERT_TRUE(GetWindowRect(window, &frame));
    // Centring is measured on the outer frame: its left edge sits at half of what the screen width
    // leaves beside the frame.
    EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2, frame.left);
    EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2, frame.top);

    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(window, GetForegroundWindow());

    int width = 0;
    int height = 0;
    int depth = 0;
    EXPECT_EQ(0, dxlib::GetScreenSizeAndDepth(&width, &height, &depth));
    EXPECT_EQ(640, width);
    EXPECT_EQ(480, height);
    EXPECT_EQ(32, depth);  // the test display has 24 bits, which count as 32
    EXPECT_EQ(0xFFFFFF, dxlib::GetColorFromRgb(255, 255, 255));
    EXPECT_EQ(0x010203, dxlib::GetColorFromRgb(1, 2, 3));
}

TEST_F(screen_window, end_closes_the_window_and_a_later_start_begins_afresh)
{
    HWND first = dxwin::main_window();
    ASSERT_EQ(0, dxlib::SetDrawTarget(dxlib::back_buffer));
    // Ending with the back buffer chosen shows that the choice does not survive into the next
    // start.
    EXPECT_EQ(0, dxlib::EndLibrary());
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(nullptr, dxwin::main_window());
    EXPECT_EQ(nullptr, dxwin::draw_target());
    EXPECT_EQ(-1, dxlib::PumpMessages());
    EXPECT_EQ(-1, dxlib::ClearDrawTarget());
    EXPECT_EQ(-1, dxlib::SetDrawTarget(dxlib::back_buffer));

    ASSERT_EQ(0, dxlib::InitLibrary());
    ASSERT_NE(nullptr, dxwin::main_window());
    dxwin::library_state* library = dxwin::running_library();
    ASSERT_NE(nullptr, library);
    EXPECT_EQ(&library->front, dxwin::draw_target());  // the front screen again, until chosen otherwise
}

TEST_F(screen_window, a_closed_window_makes_the_pump_and_the_frame_operations_fail_from_then_on)
{
    scratch_folder folder;
    EXPECT_EQ(0, dxlib::PumpMessages());
    ASSERT_TRUE(PostMessageA(dxwin::main_window(), WM_CLOSE, 0, 0));
    int result = 0;
    // Closing can take more than one call, since each call dispatches at most five messages; ten
    // calls bound the wait.
    for (int call = 0; call < 10 && result == 0; ++call) result = dxlib::PumpMessages();
    EXPECT_EQ(-1, result);
    EXPECT_EQ(nullptr, dxwin::main_window());
    EXPECT_EQ(-1, dxlib::PumpMessages());
    EXPECT_EQ(-1, dxlib::PumpMessages());
    EXPECT_EQ(-1, dxlib::ClearDrawTarget());
    EXPECT_EQ(-1, dxlib::PresentBackBuffer());
    EXPECT_EQ(-1, dxlib::SaveScreenAsBmp(0, 0, 640, 480, folder.path_of("sheet.bmp").c_str()));
    EXPECT_EQ(std::set<std::string>{}, folder.names());
    EXPECT_EQ(0, dxlib::EndLibrary());
}

TEST_F(screen_window, the_pump_dispatches_at_most_five_waiting_messages_per_call)
{
    // Thread messages reach no window procedure; they only count what is left in the queue.
    MSG message;
    // Drains whatever is already queued so that only the seven posted messages count.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_APP + i, 0, 0));
    EXPECT_EQ(0, dxlib::PumpMessages());
    int left = 0;
    while (PeekMessageA(&message, nullptr, WM_APP, WM_APP + 6, PM_REMOVE)) {
        // Five messages are dispatched in posting order, so WM_APP + 5 and WM_APP + 6 are what
        // remain.
        EXPECT_EQ(static_cast<UINT>(WM_APP + 5 + left), message.message);
        ++left;
    }
    EXPECT_EQ(2, left);
}

// The application loses and regains the foreground through the message Windows sends for it;
// posted behind other messages, the activation shows whether the wait kept dispatching.
void deactivate(HWND window)
{
    SendMessageA(window, WM_ACTIVATEAPP, FALSE, 0);
}

void post_messages_then(HWND window, UINT last, WPARAM wparam)
{
    // Eight messages come before the last one, more than one call's five, so the last is reached
    // only if the waiting operation keeps pumping beyond a single batch.
    for (int i = 0; i < 8; ++i) PostMessageA(window, WM_APP + i, 0, 0);
    PostMessageA(window, last, wparam, 0);
}

bool posted_messages_are_gone()
{
    MSG message;
    // PM_NOREMOVE only looks at the queue without taking messages out of it.
    return !PeekMessageA(&message, nullptr, WM_APP, WM_APP + 7, PM_NOREMOVE);
}

TEST_F(screen_window, while_inactive_the_pump_and_the_frame_operations_wait_until_active_again)
{
    HWND window = dxwin::main_window();
    dxlib::SetDrawTarget(dxlib::back_buffer);
    scratch_folder folder;
    struct waiting_case {
        const char* name;
        int (*operation)(const std::string& file);
    };
    const waiting_case cases[] = {
        {"PumpMessages", [](const std::string&) { return dxlib::PumpMessages(); }},
        {"ClearDrawTarget", [](const std::string&) { return dxlib::ClearDrawTarget(); }},
        {"PresentBackBuffer", [](const std::string&) { return dxlib::PresentBackBuffer(); }},
        {"SaveScreenAsBmp",
         [](const std::string& file) { return dxlib::SaveScreenAsBmp(0, 0, 640, 480, file.c_str()); }},
    };
    for (const waiting_case& c : cases) {
        SCOPED_TRACE(c.name);
        deactivate(window);
        post_messages_then(window, WM_ACTIVATEAPP, TRUE);
        // While inactive, the operation may return 0 only after handling the reactivation queued
        // behind the eight messages.
        EXPECT_EQ(0, c.operation(folder.path_of("sheet.bmp")));
        EXPECT_TRUE(posted_messages_are_gone());  // more than five messages went through before it returned
    }
    EXPECT_EQ((std::set<std::string>{"sheet.bmp"}), folder.names());
}

// Windows reactivates and closes a window with messages sent from other threads, which reach the
// window with no message posted. The other thread sends one, gives the waiting operation a few
// seconds to return on it, and only then posts a message, so that a wait that missed it ends all
// the same. True when the operation returned before that post.
bool returned_on_message_sent_from_another_thread(HWND window, UINT message, WPARAM wparam,
                                                  const std::function<int()>& operation, int& result)
{
    const DWORD waiting_thread = GetCurrentThreadId();
    std::promise<void> returned;
    std::future<void> return_seen = returned.get_future();
    bool returned_unaided = false;
    // The sender captures by reference; the join below orders its write of returned_unaided before
    // the caller reads it.
    std::thread sender([&] {
        // Sent once the operation waits: the pump's own peek at the queue would take it earlier.
        Sleep(300);
        // A message sent from another thread blocks the sender until the window's thread handles
        // it, which happens only while that thread retrieves or waits for messages.
        SendMessageA(window, message, wparam, 0);
        returned_unaided = return_seen.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        // WM_NULL wakes a wait that missed the sent message, so a failing case ends instead of
        // hanging.
        if (!returned_unaided) PostThreadMessageA(waiting_thread, WM_NULL, 0, 0);
    });
    result = operation();
    // Signalled as soon as the operation returns; a future that is ready within five seconds means
    // the sent message alone released the operation.
    returned.set_value();
    sender.join();
    return returned_unaided;
}

TEST_F(screen_window, while_inactive_the_waits_return_on_reactivation_and_closing_sent_from_another_thread)
{
    HWND window = dxwin::main_window();
    dxlib::SetDrawTarget(dxlib::back_buffer);
    scratch_folder folder;
    const std::string file = folder.path_of("sheet.bmp");
    struct waiting_case {
        const char* name;
        std::function<int()> operation;
    };
    const waiting_case cases[] = {
        {"PumpMessages", [] { return dxlib::PumpMessages(); }},
        {"ClearDrawTarget", [] { return dxlib::ClearDrawTarget(); }},
        {"PresentBackBuffer", [] { return dxlib::PresentBackBuffer(); }},
        {"SaveScreenAsBmp", [&] { return dxlib::SaveScreenAsBmp(0, 0, 640, 480, file.c_str()); }},
    };
    for (const waiting_case& c : cases) {
        SCOPED_TRACE(c.name);
        deactivate(window);
        int result = -1;
        EXPECT_TRUE(
            returned_on_message_sent_from_another_thread(window, WM_ACTIVATEAPP, TRUE, c.operation, result));
        EXPECT_EQ(0, result);
    }
    EXPECT_EQ((std::set<std::string>{"sheet.bmp"}), folder.names());

    deactivate(window);
    int result = 0;
    // A close sent from another thread must end the inactive pump with -1 and clear the main
    // window.
    EXPECT_TRUE(returned_on_message_sent_from_another_thread(
        window, WM_CLOSE, 0, [] { return dxlib::PumpMessages(); }, result));
    EXPECT_EQ(-1, result);
    EXPECT_EQ(nullptr, dxwin::main_window());
}

TEST_F(screen_window, while_inactive_a_save_waits_and_fails_when_the_window_is_closed_meanwhile)
{
    scratch_folder folder;
    deactivate(dxwin::main_window());
    post_messages_then(dxwin::main_window(), WM_CLOSE, 0);
    // The save waits while inactive and the close arrives meanwhile, so it fails without writing a
    // file.
    EXPECT_EQ(-1, dxlib::SaveScreenAsBmp(0, 0, 640, 480, folder.path_of("sheet.bmp").c_str()));
    EXPECT_EQ(nullptr, dxwin::main_window());
    EXPECT_EQ(std::set<std::string>{}, folder.names());
    EXPECT_EQ(-1, dxlib::PumpMessages());
}

TEST_F(screen_window, while_inactive_the_pump_reports_a_window_closed_meanwhile)
{
    deactivate(dxwin::main_window());
    post_messages_then(dxwin::main_window(), WM_CLOSE, 0);
    EXPECT_EQ(-1, dxlib::PumpMessages());
    EXPECT_EQ(nullptr, dxwin::main_window());
}

TEST_F(screen_window, once_chosen_the_back_buffer_is_cleared_and_saved_as_an_all_black_picture)
{
    scratch_folder folder;
    dxwin::library_state* library = dxwin::running_library();
    // Both screens start white, so the cleared target and the untouched front screen can be told
    // apart.
    library->front.fill(0xFFFFFF);
    library->back.fill(0xFFFFFF);
    EXPECT_EQ(&library->front, dxwin::draw_target());  // until the back buffer is chosen
    // 5 names no screen, so the call fails and the target stays the front screen.
    EXPECT_EQ(-1, dxlib::SetDrawTarget(5));
    EXPECT_EQ(&library->front, dxwin::draw_target());
    ASSERT_EQ(0, dxlib::SetDrawTarget(dxlib::back_buffer));
    EXPECT_EQ(&library->back, dxwin::draw_target());
    ASSERT_EQ(0, dxlib::ClearDrawTarget());
    ASSERT_EQ(0, dxlib::SaveScreenAsBmp(0, 0, 640, 480, folder.path_of("sheet.bmp").c_str()));

    const bytes file = read_bytes(folder.path_of("sheet.bmp"));
    ASSERT_EQ(bmp_size_24, file.size());
    EXPECT_EQ((bytes{0x42, 0x4D}), bytes(file.begin(), file.begin() + 2));
    // Offset 28 holds the info header's bit count: 14 bytes of file header plus 14 into the info
    // header.
    EXPECT_EQ(24, file[28]);
    // Every pixel byte after the 54-byte header is zero, because the cleared back buffer is black.
    EXPECT_EQ(bmp_size_24 - 54, static_cast<std::size_t>(std::count(file.begin() + 54, file.end(), 0)));
    // The front screen was not the target.
    EXPECT_EQ(0xFFFFFFu, library->front.read_pixel(320, 240));
    EXPECT_EQ((std::set<std::string>{"sheet.bmp"}), folder.names());
}

TEST_F(screen_window, a_save_is_clamped_to_the_screen_and_an_empty_one_writes_nothing)
{
    scratch_folder folder;
    dxlib::SetDrawTarget(dxlib::back_buffer);
    // Corners beyond the screen are clamped to the 640 by 480 area, so the file has the full size.
    ASSERT_EQ(0, dxlib::SaveScreenAsBmp(-10, -10, 1000, 1000, folder.path_of("whole.bmp").c_str()));
    EXPECT_EQ(bmp_size_24, read_bytes(folder.path_of("whole.bmp")).size());
    // Equal x bounds give zero width, and a rectangle starting at x = 640 is empty once clamped. A
    // folder that doesn't exist and a null name fail as well, and none of these four leaves a
    // file.
    EXPECT_EQ(-1, dxlib::SaveScreenAsBmp(10, 10, 10, 480, folder.path_of("empty.bmp").c_str()));
    EXPECT_EQ(-1, dxlib::SaveScreenAsBmp(640, 0, 700, 480, folder.path_of("outside.bmp").c_str()));
    EXPECT_EQ(-1, dxlib::SaveScreenAsBmp(0, 0, 640, 480, folder.path_of("missing\\sheet.bmp").c_str()));
    EXPECT_EQ(-1, dxlib::SaveScreenAsBmp(0, 0, 640, 480, nullptr));
    EXPECT_EQ((std::set<std::string>{"whole.bmp"}), folder.names());
}

TEST_F(screen_window, a_failed_save_leaves_the_file_that_stood_there_whole)
{
    scratch_folder folder;
    const bytes old_picture(5000, 0x77);
    write_bytes(folder.path_of("sheet.bmp"), old_picture);
    // The file is held open with read sharing only, so the save can neither write nor replace it
    // meanwhile.
    HANDLE held = CreateFileA(folder.path_of("sheet.bmp").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    const int result = dxlib::SaveScreenAsBmp(0, 0, 640, 480, folder.path_of("sheet.bmp").c_str());
    CloseHandle(held);

    EXPECT_EQ(-1, result);
    EXPECT_EQ(old_picture, read_bytes(folder.path_of("sheet.bmp")));
    // The failed save leaves no other file beside the old one.
    EXPECT_EQ((std::set<std::string>{"sheet.bmp"}), folder.names());

    // Once it can be replaced, the next save does.
    ASSERT_EQ(0, dxlib::SaveScreenAsBmp(0, 0, 640, 480, folder.path_of("sheet.bmp").c_str()));
    EXPECT_EQ(bmp_size_24, read_bytes(folder.path_of("sheet.bmp")).size());
}

TEST_F(screen_window, present_shows_the_back_buffer_in_the_client_area)
{
    dxwin::library_state* library = dxwin::running_library();
    ASSERT_EQ(0, dxlib::SetDrawTarget(dxlib::back_buffer));
    // GetColorFromRgb packs 0x336699 for the 32-bit layout of the test display, which GetPixel
    // reports back as RGB(0x33, 0x66, 0x99).
    library->back.fill(static_cast<std::uint32_t>(dxlib::GetColorFromRgb(0x33, 0x66, 0x99)));
    library->back.write_pixel(639, 479, static_cast<std::uint32_t>(dxlib::GetColorFromRgb(255, 0, 0)));
    ASSERT_EQ(0, dxlib::PresentBackBuffer());

    HDC dc = GetDC(dxwin::main_window());
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(RGB(0x33, 0x66, 0x99), GetPixel(dc, 0, 0));
    EXPECT_EQ(RGB(0x33, 0x66, 0x99), GetPixel(dc, 320, 240));
    // The bottom-right pixel shows that the whole 640 by 480 buffer reaches the client area.
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 639, 479));
    ReleaseDC(dxwin::main_window(), dc);

    // A repaint shows the same picture: the front screen keeps it.
    InvalidateRect(dxwin::main_window(), nullptr, FALSE);
    // UpdateWindow handles the pending WM_PAINT now, before the pixel is read again.
    UpdateWindow(dxwin::main_window());
    dc = GetDC(dxwin::main_window());
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 639, 479));
    ReleaseDC(dxwin::main_window(), dc);
}

class screen_log : public testing::Test {
protected:
    void SetUp() override
    {
        char before[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof before, before);
        before_ = before;
        // The log goes to the current directory, so each test runs inside its own folder.
        ASSERT_TRUE(SetCurrentDirectoryA(folder.path().c_str()));
    }
    void TearDown() override
    {
        dxlib::EndLibrary();
        // The library ends before the directory changes back, so the log is finished inside the
        // folder. The folder member is destroyed only after TearDown, once it is no longer the
        // current directory.
        SetCurrentDirectoryA(before_.c_str());
    }

    std::string log_text() const
    {
        const bytes content = read_bytes(folder.path_of("AppLog.txt"));
        return {content.begin(), content.end()};
    }

    scratch_folder folder;
    std::string before_;
};

TEST_F(screen_log, the_log_is_created_or_emptied_in_the_current_directory_at_each_start)
{
    write_bytes(folder.path_of("AppLog.txt"), text_bytes("left from an earlier run\n"));
    ASSERT_EQ(0, dxlib::InitLibrary());
    std::string text = log_text();
    EXPECT_EQ(std::string::npos, text.find("earlier")) << text;
    // A fresh start writes "start" at offset 0, so the old text was removed rather than appended
    // to.
    EXPECT_EQ(0u, text.find("start")) << text;
    dxlib::EndLibrary();
    EXPECT_NE(std::string::npos, log_text().find("end")) << log_text();

    ASSERT_EQ(0, dxlib::InitLibrary());
    text = log_text();
    // The second start empties the log again, dropping the "end" the first run wrote.
    EXPECT_EQ(std::string::npos, text.find("end")) << text;
    EXPECT_EQ(0u, text.find("start")) << text;
}

}  // namespace
