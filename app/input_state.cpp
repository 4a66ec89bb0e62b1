#include "app/input_state.hpp"

#include <stdexcept>

#include "platform/dxlib.hpp"

namespace {

constexpr int joypad_one_with_keyboard = 0x1001;
constexpr int mouse_left_bit = 0x1;
constexpr int mouse_right_bit = 0x2;
constexpr int mouse_middle_bit = 0x4;

unsigned char bit_set(int bits, int bit)
{
    return (bits & bit) != 0 ? 1 : 0;
}

}  // namespace

void input_state::update()
{
    const int joypad_count = dxlib::GetJoypadCount();
    if (joypad_count > max_joypads) throw std::runtime_error("Joypadの数が多すぎるようです。");

    keypad_prev = keypad_now;
    keypad_now = dxlib::GetPadInputBits(joypad_one_with_keyboard);
    for (int i = 0; i < joypad_count; ++i) {
        pad_state[i] = dxlib::GetPadInputBits(pad_ids[i]);
        dxlib::GetPadAnalogInput(&pad_x[i], &pad_y[i], pad_ids[i]);
    }
    dxlib::GetMousePosition(&mouse_x, &mouse_y);
    mouse_left = bit_set(dxlib::GetMouseButtons(), mouse_left_bit);
    mouse_middle = bit_set(dxlib::GetMouseButtons(), mouse_middle_bit);
    mouse_right = bit_set(dxlib::GetMouseButtons(), mouse_right_bit);
    dxlib::GetKeyStateTable(keys);
}

input_state* input_state_holder::shared_state = nullptr;

input_state_holder::~input_state_holder()
{
    delete shared_state;
    shared_state = nullptr;
}

input_state& input_state_holder::instance()
{
    if (shared_state == nullptr) shared_state = new input_state();
    return *shared_state;
}

namespace {

// The one holder. Its destruction is registered with atexit by its static initialisation, so
// the snapshot goes after WinMain has returned and the platform has been ended.
input_state_holder the_input_state_holder;

}  // namespace
