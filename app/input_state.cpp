#include "app/input_state.hpp"

#include <stdexcept>

#include "platform/dxlib.hpp"

namespace {

unsigned char bit_set(int bits, int bit)
{
    return (bits & bit) != 0 ? 1 : 0;
}

}  // namespace

void input_state::update()
{
    const int joypad_count = dxlib::GetJoypadCount();
    if (joypad_count > joypad_slot_count) throw std::runtime_error("Joypadの数が多すぎるようです。");

    keypad_prev = keypad_now;
    keypad_now = dxlib::GetPadInputBits(dxlib::pad_one_with_keyboard);
    for (int i = 0; i < joypad_count; ++i) {
        pad_state[i] = dxlib::GetPadInputBits(pad_ids[i]);
        dxlib::GetPadAnalogInput(&pad_x[i], &pad_y[i], pad_ids[i]);
    }
    dxlib::GetMousePosition(&mouse_x, &mouse_y);
    mouse_left = bit_set(dxlib::GetMouseButtons(), dxlib::mouse_button_left);
    mouse_middle = bit_set(dxlib::GetMouseButtons(), dxlib::mouse_button_middle);
    mouse_right = bit_set(dxlib::GetMouseButtons(), dxlib::mouse_button_right);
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
