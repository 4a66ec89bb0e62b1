#pragma once
// The per-frame snapshot of keyboard, joypads and mouse, and its static owner.
#include <array>

#include "platform/dxlib.hpp"

class updatable {
public:
    virtual ~updatable() = default;
    virtual void update() = 0;
};

// The entries of each joypad array: the most joypads the snapshot can hold.
constexpr int joypad_slot_count = 10;

// The joypad identifiers behind the entries of the joypad arrays; the tenth is 16, not 10.
constexpr std::array<int, joypad_slot_count> pad_ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 16};

class input_state : public updatable {
public:
    unsigned char keys[dxlib::key_table_size] = {};  // by keyboard code, 1 while down
    int keypad_now = 0;                              // joypad 1 and the keyboard combined
    int pad_state[joypad_slot_count] = {};
    int pad_x[joypad_slot_count] = {};
    int pad_y[joypad_slot_count] = {};
    int mouse_x = 0;
    int mouse_y = 0;
    unsigned char mouse_left = 0;
    unsigned char mouse_right = 0;
    unsigned char mouse_middle = 0;
    int keypad_prev = 0;  // keypad_now before the latest update

    ~input_state() override = default;

    // Refreshes every field from the platform; throws std::runtime_error, before changing
    // anything, when the platform reports more joypads than the arrays hold.
    void update() override;
};

// Owns the one input_state: created on first use, deleted once at process exit.
class input_state_holder {
public:
    input_state_holder() = default;
    input_state_holder(const input_state_holder&) = delete;
    input_state_holder& operator=(const input_state_holder&) = delete;
    virtual ~input_state_holder();

    // The same object on every call until the process exits.
    static input_state& instance();

private:
    static input_state* shared_state;
};
