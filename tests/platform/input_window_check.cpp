// Driven from outside by input_window_test.sh, which starts it with --driven: opens the library's
// window, then for each step announces "ready <step> ..." and waits until the input queries show
// what the driver did, answering "seen <step>". Any step that does not show up in time fails the run.
#include <windows.h>

#include <array>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/dxlib.hpp"
#include "tests/support/display.hpp"

namespace {

constexpr DWORD step_time_limit_ms = 10000;

using key_table = std::array<unsigned char, dxlib::key_table_size>;

key_table read_keys()
{
    key_table keys;
    keys.fill(0xAA);
    dxlib::GetKeyStateTable(keys.data());
    return keys;
}

std::string down_keys(const key_table& keys)
{
    std::string text;
    char code[8];
    for (int index = 0; index < dxlib::key_table_size; ++index) {
        if (keys[static_cast<std::size_t>(index)] != 0) {
            std::snprintf(code, sizeof code, " %02X=%d", index, keys[static_cast<std::size_t>(index)]);
            text += code;
        }
    }
    return text.empty() ? " none" : text;
}

// Exactly these keys down, each entry 1, every other entry 0.
bool only_down(const key_table& keys, std::initializer_list<int> codes)
{
    key_table expected{};
    for (int code : codes) expected[static_cast<std::size_t>(code)] = 1;
    return keys == expected;
}

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Pumps the window's messages until `holds` is true; `describe` tells what was seen instead.
bool wait_for(const std::string& step, const std::function<bool()>& holds,
              const std::function<std::string()>& describe)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < step_time_limit_ms) {
        if (dxlib::PumpMessages() == -1) {
            say("FAIL " + step + ": the window was closed");
            return false;
        }
        if (holds()) {
            say("seen " + step);
            return true;
        }
        Sleep(10);
    }
    say("FAIL " + step + ":" + describe());
    return false;
}

std::string pad_state()
{
    return " keys" + down_keys(read_keys()) +
           " bits(0x1001)=" + std::to_string(dxlib::GetPadInputBits(0x1001));
}

// A key step: the driver holds the keys, the queries must show them, then it releases them and
// every key must read up again with no bits left.
bool key_step(const std::string& step, std::initializer_list<int> codes, int bits)
{
    say("ready " + step);
    const bool held = wait_for(
        step,
        [&] {
            return only_down(read_keys(), codes) && dxlib::GetPadInputBits(0x1001) == bits &&
                   dxlib::GetPadInputBits(0x1000) == bits && dxlib::GetPadInputBits(1) == 0 &&
                   dxlib::GetPadInputBits(0x100A) == 0;
        },
        pad_state);
    if (!held) return false;
    return wait_for(
        step + "_released", [] { return only_down(read_keys(), {}) && dxlib::GetPadInputBits(0x1001) == 0; },
        pad_state);
}

bool no_joypads()
{
    const int count = dxlib::GetJoypadCount();
    int x = 77;
    int y = 77;
    dxlib::GetPadAnalogInput(&x, &y, 0x1001);
    if (count != 0 || x != 0 || y != 0) {
        say("FAIL joypads: count " + std::to_string(count) + ", stick " + std::to_string(x) + ", " +
            std::to_string(y));
        return false;
    }
    say("seen joypads");
    return true;
}

std::string mouse_state()
{
    int x = 0;
    int y = 0;
    dxlib::GetMousePosition(&x, &y);
    return " position " + std::to_string(x) + ", " + std::to_string(y) + " buttons " +
           std::to_string(dxlib::GetMouseButtons());
}

// The driver moves the cursor to a screen point; the query must give it relative to the client area.
bool mouse_position_step(const std::string& step, int x, int y)
{
    POINT screen{x, y};
    ClientToScreen(FindWindowA(nullptr, "DxLib"), &screen);
    say("ready " + step + " " + std::to_string(screen.x) + " " + std::to_string(screen.y));
    return wait_for(
        step,
        [&] {
            int seen_x = 0;
            int seen_y = 0;
            dxlib::GetMousePosition(&seen_x, &seen_y);
            return seen_x == x && seen_y == y;
        },
        mouse_state);
}

bool mouse_button_step(const std::string& step, int bit)
{
    say("ready " + step);
    if (!wait_for(
            step, [&] { return dxlib::GetMouseButtons() == bit; }, mouse_state))
        return false;
    return wait_for(
        step + "_released", [] { return dxlib::GetMouseButtons() == 0; }, mouse_state);
}

// Once the library has ended, keys held before read up and the queries give zeros.
bool nothing_after_the_end()
{
    int x = 77;
    int y = 77;
    dxlib::GetMousePosition(&x, &y);
    if (!only_down(read_keys(), {}) || dxlib::GetPadInputBits(0x1001) != 0 || x != 0 || y != 0) {
        say("FAIL after the end:" + pad_state() + mouse_state());
        return false;
    }
    say("seen end");
    return true;
}

bool run_steps()
{
    return no_joypads() && key_step("escape", {0x01}, 0x1000) && key_step("down", {0xD0}, 0x1) &&
           key_step("left_right", {0xCB, 0xCD}, 0x2 | 0x4) &&
           key_step("up_space", {0xC8, 0x39}, 0x8 | 0x2000) &&
           mouse_position_step("mouse_outside", -30, -20) && mouse_position_step("mouse_beyond", 700, 500) &&
           mouse_position_step("mouse_inside", 10, 470) && mouse_button_step("left_button", 0x1) &&
           mouse_button_step("middle_button", 0x4) && mouse_button_step("right_button", 0x2);
}

}  // namespace

int main(int argc, char** argv)
{
    // Started by hand, it would wait in vain for keys and clicks that nobody makes.
    if (argc != 2 || std::string(argv[1]) != "--driven") {
        say("FAIL input_window_check waits for the keys, mouse moves and clicks that input_window_test.sh "
            "makes through the X server: run that script (ctest -R input_window), which starts it with "
            "--driven");
        return 1;
    }
    exit_unless_display(0, "input_window_test.sh runs it on the test run's display");
    dxlib::ChangeWindowMode(1);
    if (dxlib::InitLibrary() != 0) {
        say("FAIL the library did not start");
        return 1;
    }
    bool passed = run_steps();
    // Z stays held while the library ends.
    say("ready held_at_end");
    passed = passed && wait_for(
                           "held_at_end", [] { return only_down(read_keys(), {0x2C}); }, pad_state);
    dxlib::EndLibrary();
    passed = passed && nothing_after_the_end();
    say(passed ? "done" : "FAIL");
    return passed ? 0 : 1;
}
