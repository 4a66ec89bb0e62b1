/*
 * Tests how connected_joypads picks devices through a per-id query function, and which HID usage
 * page and usage pairs is_game_controller accepts.
 */
#include "platform/win32/input.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using dxwin::joypad_device;

// A driver whose devices answer only at the given ids; each answers with a range telling it apart.
auto driver_with(std::set<UINT> connected)
{
    // The fields derive from the id (for id 7: x_maximum 1007, y_minimum 14), so a test can tell
    // which device landed where; an id outside the set answers nullopt.
    return [connected](UINT id) -> std::optional<joypad_device> {
        if (connected.count(id) == 0) return std::nullopt;
        return joypad_device{id, id, 1000 + id, 2 * id, 2000 + id};
    };
}

std::vector<UINT> ids_of(const std::vector<joypad_device>& devices)
{
    std::vector<UINT> ids;
    for (const joypad_device& device : devices) ids.push_back(device.device_id);
    return ids;
}

TEST(input_joypad_devices, keeps_the_connected_devices_in_id_order_skipping_the_others)
{
    // Ids given out of order come back sorted, and found[2] is id 7.
    const auto found = dxwin::connected_joypads(16, driver_with({3, 0, 7, 15}));
    EXPECT_EQ((std::vector<UINT>{0, 3, 7, 15}), ids_of(found));
    ASSERT_EQ(4u, found.size());
    EXPECT_EQ(1007ul, found[2].x_maximum);
    EXPECT_EQ(14ul, found[2].y_minimum);
}

TEST(input_joypad_devices, keeps_at_most_eight_and_asks_only_within_the_count)
{
    std::vector<UINT> asked;
    const auto everything = driver_with({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    // Records every id queried, showing that the search stops at the eighth device found rather
    // than trying all sixteen.
    const auto found = dxwin::connected_joypads(16, [&](UINT id) {
        asked.push_back(id);
        return everything(id);
    });
    EXPECT_EQ((std::vector<UINT>{0, 1, 2, 3, 4, 5, 6, 7}), ids_of(found));
    EXPECT_EQ((std::vector<UINT>{0, 1, 2, 3, 4, 5, 6, 7}), asked);

    // The count bounds the ids tried: 0 tries none, and 2 tries only ids 0 and 1.
    EXPECT_TRUE(dxwin::connected_joypads(0, everything).empty());
    EXPECT_EQ((std::vector<UINT>{0, 1}), ids_of(dxwin::connected_joypads(2, everything)));
}

TEST(input_joypad_devices, counts_joysticks_game_pads_and_multi_axis_controllers_as_game_controllers)
{
    struct usage_case {
        USHORT page;
        USHORT usage;
        bool controller;
    };
    // Only page 1 with usages 4, 5 or 8 counts; the same numbers on other pages do not.
    const usage_case cases[] = {
        {1, 4, true},   {1, 5, true},
        {1, 8, true},  // joystick, game pad, multi-axis controller
        {1, 2, false},  {1, 6, false},
        {1, 7, false},  // mouse, keyboard, keypad
        {1, 0, false},  {1, 9, false},
        {12, 1, false},                      // undefined, tablet PC controls, consumer controls
        {2, 4, false},  {0xFF00, 5, false},  // other pages with the same usage numbers
    };
    for (const usage_case& c : cases) {
        EXPECT_EQ(c.controller, dxwin::is_game_controller(c.page, c.usage))
            << "page " << c.page << " usage " << c.usage;
    }
}

}  // namespace
