/*
 * Finds the joypads that winmm can read and reads them. The system's raw input list is checked
 * first for any HID game controller; only then are the winmm slots probed in id order, each
 * answering slot giving a joypad_device that records the axis ranges from its capabilities.
 * read_joypad later uses those stored ranges to turn the raw position into scaled stick values.
 */
#include "platform/win32/joypad_devices.hpp"

#include <mmsystem.h>

#include <vector>

#include "platform/win32/joypad_axes.hpp"

namespace dxwin {

namespace {

// Asks only for X, Y and the buttons. Any error code gives nothing, which probe_device takes as
// "not connected" and read_joypad as "no longer readable".
std::optional<JOYINFOEX> joypad_position(UINT device_id)
{
    JOYINFOEX info{};
    // joyGetPosEx reads dwSize and dwFlags to know what to fill in, so both are set before the
    // call.
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
    if (joyGetPosEx(device_id, &info) != JOYERR_NOERROR) return std::nullopt;
    return info;
}

// A device counts as connected when it answers both for its position and for its capabilities.
std::optional<joypad_device> probe_device(UINT device_id)
{
    if (!joypad_position(device_id)) return std::nullopt;
    JOYCAPSA caps{};
    if (joyGetDevCapsA(device_id, &caps, sizeof caps) != JOYERR_NOERROR) return std::nullopt;
    // These ranges are what read_joypad later hands to scaled_axis for this device.
    return joypad_device{device_id, caps.wXmin, caps.wXmax, caps.wYmin, caps.wYmax};
}

constexpr UINT raw_input_error = static_cast<UINT>(-1);

// True also when the list cannot be read, so that the slots are then probed as before.
bool game_controller_listed()
{
    UINT count = 0;
    // The first call, with no buffer, only reports how many devices there are.
    if (GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)) == raw_input_error) return true;
    if (count == 0) return false;
    std::vector<RAWINPUTDEVICELIST> devices(count);
    // The second call returns how many entries it stored, and the loop trusts that count rather
    // than `count`.
    const UINT listed = GetRawInputDeviceList(devices.data(), &count, sizeof(RAWINPUTDEVICELIST));
    if (listed == raw_input_error) return true;
    for (UINT index = 0; index < listed; ++index) {
        if (devices[index].dwType != RIM_TYPEHID) continue;
        RID_DEVICE_INFO info{};
        info.cbSize = sizeof info;
        UINT size = sizeof info;
        // A device whose info cannot be read is treated like a controller, so the slots are probed
        // anyway.
        if (GetRawInputDeviceInfoA(devices[index].hDevice, RIDI_DEVICEINFO, &info, &size) ==
            raw_input_error) {
            return true;
        }
        if (is_game_controller(info.hid.usUsagePage, info.hid.usUsage)) return true;
    }
    return false;
}

}  // namespace

bool is_game_controller(USHORT usage_page, USHORT usage)
{
    constexpr USHORT generic_desktop = 1;
    return usage_page == generic_desktop && (usage == 4 || usage == 5 || usage == 8);
}

std::vector<joypad_device> connected_joypads(UINT device_count,
                                             const std::function<std::optional<joypad_device>(UINT)>& probe)
{
    std::vector<joypad_device> found;
    // Stops at max_joypads even if more slots remain: with 12 answering ids, only ids 0 to 7 are
    // kept.
    for (UINT id = 0; id < device_count && found.size() < max_joypads; ++id) {
        if (std::optional<joypad_device> device = probe(id)) found.push_back(*device);
    }
    return found;
}

std::vector<joypad_device> find_connected_joypads()
{
    // With no controller listed, the costly probe of every slot is skipped.
    if (!game_controller_listed()) return {};
    return connected_joypads(joyGetNumDevs(), probe_device);
}

std::optional<joypad_reading> read_joypad(const joypad_device& device)
{
    const std::optional<JOYINFOEX> info = joypad_position(device.device_id);
    if (!info) return std::nullopt;
    joypad_reading reading;
    reading.x = scaled_axis(info->dwXpos, device.x_minimum, device.x_maximum);
    reading.y = scaled_axis(info->dwYpos, device.y_minimum, device.y_maximum);
    reading.buttons = info->dwButtons;
    return reading;
}

}  // namespace dxwin
