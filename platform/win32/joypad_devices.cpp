#include "platform/win32/joypad_devices.hpp"

#include <mmsystem.h>

#include "platform/win32/joypad_axes.hpp"

namespace dxwin {

namespace {

std::optional<JOYINFOEX> joypad_position(UINT device_id)
{
    JOYINFOEX info{};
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
    return joypad_device{device_id, caps.wXmin, caps.wXmax, caps.wYmin, caps.wYmax};
}

}  // namespace

std::vector<joypad_device> connected_joypads(UINT device_count,
                                             const std::function<std::optional<joypad_device>(UINT)>& probe)
{
    std::vector<joypad_device> found;
    for (UINT id = 0; id < device_count && found.size() < max_joypads; ++id) {
        if (std::optional<joypad_device> device = probe(id)) found.push_back(*device);
    }
    return found;
}

std::vector<joypad_device> find_connected_joypads()
{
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
