// The game library's operations, scripted.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dxlib.hpp"
#include "tests/fake_platform/fake_state.hpp"

namespace {

// A run that never leaves its frame loop would hang the test; stop it loudly instead.
constexpr int pump_limit = 10000;

// Takes the next scripted answer off the front of the queue. Once the queue is empty every call
// gets when_none_left, so unscripted runs get a default.
int next_or(std::deque<int>& answers, int when_none_left)
{
    if (answers.empty()) return when_none_left;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace

namespace dxlib {

int ChangeWindowMode(int windowed)
{
    // Every fake records its name, its integer arguments and any text, in call order, for the
    // tests to compare.
    fake::add_call("ChangeWindowMode", {windowed});
    return 0;
}

int InitLibrary()
{
    fake::add_call("InitLibrary");
    return fake::scripted().init_library_result;
}

int EndLibrary()
{
    fake::add_call("EndLibrary");
    // When a path is scripted, records whether that file is still held open at the moment the
    // library ends. This lets a test check the order of EndLibrary and the file's closing.
    const std::string& probed = fake::scripted().file_probed_at_end_library;
    if (!probed.empty())
        fake::mutable_record().probed_file_open_at_end_library = fake::file_held_open(probed);
    return 0;
}

int PumpMessages()
{
    fake::add_call("PumpMessages");
    // Pumps are counted from 1. With window_closed_from_pump = 2, the first pump returns 0 and
    // every pump from the second returns window_closed; 0 never closes.
    const int pump_calls = ++fake::counted().pumps;
    if (pump_calls >= pump_limit) {
        std::fputs("fake platform: the frame loop never ended\n", stderr);
        std::abort();
    }
    const int closed_from = fake::scripted().window_closed_from_pump;
    return closed_from > 0 && pump_calls >= closed_from ? window_closed : 0;
}

int SetDrawTarget(int target)
{
    fake::add_call("SetDrawTarget", {target});
    return 0;
}

int ClearDrawTarget()
{
    fake::add_call("ClearDrawTarget");
    return 0;
}

int PresentBackBuffer()
{
    fake::add_call("PresentBackBuffer");
    return 0;
}

int GetScreenSizeAndDepth(int* width, int* height, int* depth)
{
    fake::add_call("GetScreenSizeAndDepth");
    *width = fake::scripted().screen_width;
    *height = fake::scripted().screen_height;
    *depth = fake::scripted().screen_depth;
    return 0;
}

int GetColorFromRgb(int red, int green, int blue)
{
    fake::add_call("GetColorFromRgb", {red, green, blue});
    return fake::scripted().white;
}

int ChangeFontFace(const char* face_name, int charset_index)
{
    fake::add_call("ChangeFontFace", {charset_index}, face_name);
    return fake::scripted().change_font_face_result;
}

int SetFontSize(int size)
{
    fake::add_call("SetFontSize", {size});
    return fake::scripted().set_font_size_result;
}

int SetFontThickness(int thickness)
{
    fake::add_call("SetFontThickness", {thickness});
    return fake::scripted().set_font_thickness_result;
}

int ChangeFontType(int type)
{
    fake::add_call("ChangeFontType", {type});
    return fake::scripted().change_font_type_result;
}

int DrawStringDefaultFont(int x, int y, const char* text, int colour, int edge_colour)
{
    fake::add_call("DrawStringDefaultFont", {x, y, colour, edge_colour}, text);
    return 0;
}

int SaveScreenAsBmp(int left, int top, int right, int bottom, const char* file_name)
{
    fake::add_call("SaveScreenAsBmp", {left, top, right, bottom}, file_name);
    // Queued save results are used in order, and save_succeeded is returned once they run out.
    return next_or(fake::scripted().save_results, save_succeeded);
}

int GetKeyStateTable(unsigned char* table)
{
    fake::add_call("GetKeyStateTable");
    // The table is cleared on every query. Query n uses keys_down[n], and the last entry repeats
    // after that: with 2 entries, the third query uses entry 1.
    std::memset(table, 0, key_table_size);
    const auto& script = fake::scripted().keys_down;
    if (!script.empty()) {
        const std::size_t query = static_cast<std::size_t>(fake::counted().key_queries);
        for (const int key : script[query < script.size() ? query : script.size() - 1]) table[key] = 1;
    }
    ++fake::counted().key_queries;
    return 0;
}

int GetJoypadCount()
{
    fake::add_call("GetJoypadCount");
    return fake::scripted().joypad_count;
}

int GetPadInputBits(int pad_id)
{
    fake::add_call("GetPadInputBits", {pad_id});
    const auto& bits = fake::scripted().pad_input_bits;
    const auto found = bits.find(pad_id);
    // A pad with no scripted bits reports 0, no buttons down.
    return found == bits.end() ? 0 : found->second;
}

int GetPadAnalogInput(int* x, int* y, int pad_id)
{
    fake::add_call("GetPadAnalogInput", {pad_id});
    const auto& sticks = fake::scripted().pad_sticks;
    const auto found = sticks.find(pad_id);
    *x = found == sticks.end() ? 0 : found->second.first;
    *y = found == sticks.end() ? 0 : found->second.second;
    return 0;
}

int GetMousePosition(int* x, int* y)
{
    fake::add_call("GetMousePosition");
    *x = fake::scripted().mouse_x;
    *y = fake::scripted().mouse_y;
    return 0;
}

int GetMouseButtons()
{
    fake::add_call("GetMouseButtons");
    // Button states are consumed one per call, and 0 is returned once the queue is empty.
    return next_or(fake::scripted().mouse_buttons, 0);
}

}  // namespace dxlib
