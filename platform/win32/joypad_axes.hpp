#pragma once
// A joypad axis as the game library reports it: -1000 at the axis's minimum, 1000 at its maximum,
// and 0 while it is no more than a quarter of the way from the centre to either end, so that a
// resting stick reads still.

namespace dxwin {

constexpr int axis_full_scale = 1000;

// `position` as the device reports it, `minimum` and `maximum` from its capabilities. A position
// beyond the stated range reads as the range's end; a device with no range reads 0.
int scaled_axis(unsigned long position, unsigned long minimum, unsigned long maximum);

}  // namespace dxwin
