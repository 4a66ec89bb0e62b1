#pragma once
// The per-frame snapshot of keyboard, joypads and mouse, and its static owner.
#include <array>

class updatable {
public:
    virtual ~updatable() = default;
    virtual void update() = 0;
};

constexpr int max_joypads = 10;

// The joypad identifiers behind the entries of the joypad arrays; the tenth is 16, not 10.
constexpr std::array<int, max_joypads> pad_ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 16};

class input_state : public updatable {
public:
    unsigned char keys[256] = {};  // by keyboard code, 1 while down; entry 1 is Escape
    int keypad_now = 0;            // joypad 1 and the keyboard combined
    int pad_state[max_joypads] = {};
    int pad_x[max_joypads] = {};
    int pad_y[max_joypads] = {};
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
