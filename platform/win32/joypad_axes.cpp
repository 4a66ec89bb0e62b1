#include "platform/win32/joypad_axes.hpp"

#include <algorithm>
#include <cstdint>

namespace dxwin {

int scaled_axis(unsigned long position, unsigned long minimum, unsigned long maximum)
{
    if (maximum <= minimum) return 0;
    const std::int64_t travel = static_cast<std::int64_t>(maximum) - static_cast<std::int64_t>(minimum);
    // Twice the distance from the centre, so that an odd range's half-way point stays exact.
    const std::int64_t offset = 2 * static_cast<std::int64_t>(position) - static_cast<std::int64_t>(minimum) -
                                static_cast<std::int64_t>(maximum);
    // |offset| / travel is the distance from the centre as a share of half the travel.
    const std::int64_t magnitude = offset < 0 ? -offset : offset;
    if (4 * magnitude <= travel) return 0;
    const std::int64_t scaled = offset * axis_full_scale / travel;
    return static_cast<int>(std::clamp<std::int64_t>(scaled, -axis_full_scale, axis_full_scale));
}

}  // namespace dxwin
