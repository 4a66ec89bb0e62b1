#include "platform/win32/font_state.hpp"

#include "platform/win32/backend.hpp"

namespace dxwin {

font_spec& default_font_spec()
{
    static font_spec spec;
    return spec;
}

void start_fonts()
{
    default_font_spec() = font_spec{};
}

void stop_fonts()
{
    default_font_spec() = font_spec{};
}

}  // namespace dxwin
