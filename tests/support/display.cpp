/*
 * Before any window test runs, checks that a one-pixel window can be created and, when a depth is
 * asked for, that the screen has that many bits per pixel. On either failure it writes the
 * program's file name, the need and the hint to stderr, then ends the process with 1. The window
 * probe comes first, so a missing display is reported as such rather than as a wrong depth.
 */
#include "tests/support/display.hpp"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/win32_owners.hpp"

namespace {

std::string program_name()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string whole(path);
    // find_last_of gives npos when there is no separator, and npos + 1 wraps to 0, so a bare name
    // is returned whole.
    return whole.substr(whole.find_last_of("\\/") + 1);
}

int screen_bits_per_pixel()
{
    const dxwin::window_dc screen(nullptr);
    // With no screen DC this gives 0, which counts as a mismatch unless any depth is accepted.
    return screen.get() == nullptr ? 0 : GetDeviceCaps(screen.get(), BITSPIXEL);
}

[[noreturn]] void exit_saying(const std::string& need, const char* how_to_get_it)
{
    std::fprintf(stderr, "%s: %s; %s\n", program_name().c_str(), need.c_str(), how_to_get_it);
    std::fflush(stderr);
    std::exit(1);
}

bool window_can_open()
{
    // Never shown, and gone at once: nothing else stands between its making and its end.
    const HWND probe = CreateWindowExA(0, "STATIC", "display probe", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
    if (probe == nullptr) return false;
    DestroyWindow(probe);
    return true;
}

}  // namespace

void exit_unless_display(int bits_per_pixel, const char* how_to_get_it)
{
    // For example, 32 gives "a 32-bit display" and 0 gives "a display".
    const std::string display =
        bits_per_pixel == 0 ? "a display" : "a " + std::to_string(bits_per_pixel) + "-bit display";
    if (!window_can_open())
        exit_saying("needs " + display + ", and no window can be opened here", how_to_get_it);
    const int bits = screen_bits_per_pixel();
    // Zero accepts any depth, so only a non-zero request is compared.
    if (bits_per_pixel != 0 && bits != bits_per_pixel) {
        exit_saying("needs " + display + ", and this one has " + std::to_string(bits) + " bits per pixel",
                    how_to_get_it);
    }
}
