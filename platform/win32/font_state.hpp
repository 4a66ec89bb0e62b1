#pragma once
// The library's default font: the values it was made from.
#include "platform/win32/font_spec.hpp"

namespace dxwin {

font_spec& default_font_spec();

}  // namespace dxwin
