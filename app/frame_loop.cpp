#include "app/frame_loop.hpp"

#include <cstdint>
#include <limits>
#include <string>

#include "app/input_state.hpp"
#include "platform/dxlib.hpp"
#include "platform/windows_calls.hpp"

namespace {

constexpr int first_glyph_code = 33;  // "!"
constexpr int last_glyph_code = 125;  // "}"
constexpr int grid_width = 512;
constexpr int edge_colour = 0;
constexpr DWORD frame_pause_ms = 30;

std::string glyph_string()
{
    std::string glyphs;
    for (int code = first_glyph_code; code <= last_glyph_code; ++code) glyphs += static_cast<char>(code);
    return glyphs;
}

bool fits_int(std::int64_t value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Positions are worked out in 64 bits so that no cell size can overflow them. Every glyph whose
// place the library can be told is drawn: the library clips, and knows how far an outline reaches
// beyond a cell.
void draw_glyph(std::int64_t x, std::int64_t y, char code, int white)
{
    if (!fits_int(x) || !fits_int(y)) return;
    const char text[2] = {code, '\0'};
    dxlib::DrawStringDefaultFont(static_cast<int>(x), static_cast<int>(y), text, white, edge_colour);
}

// A new row begins before a glyph once the row is full; with no room for even one glyph per row
// (a size above 512 or below 0) every glyph begins a row of its own.
void draw_grid(const std::string& glyphs, int cell_size, int white)
{
    const int glyphs_per_row = grid_width / cell_size;
    int column = 0;
    std::int64_t row_offset = 0;
    for (const char code : glyphs) {
        if (column >= glyphs_per_row) {
            column = 0;
            row_offset += cell_size;
        }
        draw_glyph(static_cast<std::int64_t>(column) * cell_size, row_offset, code, white);
        ++column;
    }
}

// Saves the picture unless this run already has, asking whether to retry when the save fails.
// False when it failed and the user declined to try again.
bool save_picture_once(app_context& context, const char* picture_name)
{
    if (context.screen_saved) return true;
    if (context.save_screen(qvutil::cstring_ref(picture_name, -1))) {
        context.screen_saved = true;
        return true;
    }
    return win::MessageBoxA(nullptr, "なんか上手く保存できなかったけど、もう一回TRY?", "HOGE", MB_YESNO) !=
           IDNO;
}

}  // namespace

void run_frame_loop(app_context& context, const char* picture_name, int cell_size, int white)
{
    const std::string glyphs = glyph_string();
    for (;;) {
        if (dxlib::PumpMessages() == dxlib::window_closed) {
            context.quit_requested = true;
        } else {
            updatable& input = input_state_holder::instance();
            input.update();
        }
        dxlib::ClearDrawTarget();
        if (context.quit_requested || context.key_down(dxlib::key_escape)) return;
        draw_grid(glyphs, cell_size, white);
        win::Sleep(frame_pause_ms);
        if (!save_picture_once(context, picture_name)) return;
        dxlib::PresentBackBuffer();
    }
}
