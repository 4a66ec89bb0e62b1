#include "platform/win32/text_drawing.hpp"

#include <windows.h>

#include "platform/win32/glyph_compositing.hpp"

namespace dxwin {
namespace {

constexpr UINT shift_jis_code_page = 932;

// The next character of the text: a single byte, or a lead byte and its trail byte as one code.
// 0 at the end of the text, and for a lead byte that the text ends after.
unsigned next_character(const unsigned char*& text)
{
    const unsigned char first = *text;
    if (first == 0) return 0;
    if (IsDBCSLeadByteEx(shift_jis_code_page, first)) {
        const unsigned char trail = text[1];
        if (trail == 0) return 0;
        text += 2;
        return (static_cast<unsigned>(first) << 8) | trail;
    }
    ++text;
    return first;
}

// The reach of a character cell, judged from the font's metrics before anything is rasterised:
// the cell height, the widest advance, and the pixel an outline adds around it.
struct cell_reach {
    long long margin;
    long long width;
    long long height;
};

cell_reach reach_of(const TEXTMETRICA& metrics, bool edged)
{
    const long long widest = metrics.tmMaxCharWidth > 0 ? metrics.tmMaxCharWidth : metrics.tmHeight;
    return {edged ? 1 : 0, widest, metrics.tmHeight};
}

bool rows_on_target(const surface& target, long long y, const cell_reach& reach)
{
    return y - reach.margin < target.height && y + reach.height + reach.margin > 0;
}

bool left_of_right_edge(const surface& target, long long x, const cell_reach& reach)
{
    return x - reach.margin < target.width;
}

bool right_of_left_edge(long long x, const cell_reach& reach)
{
    return x + reach.width + reach.margin > 0;
}

void draw_glyph(surface& target, int x, int y, cached_glyph& entry, glyph_rendering rendering,
                std::uint32_t colour, bool edged, std::uint32_t edge_colour)
{
    if (edged) {
        if (!entry.outline) entry.outline = outline_of(entry.glyph.bitmap);
        draw_solid(target, x, y, *entry.outline, edge_colour);
    }
    if (rendering == glyph_rendering::grey) {
        draw_blended(target, x, y, entry.glyph.bitmap, colour);
    } else {
        draw_solid(target, x, y, entry.glyph.bitmap, colour);
    }
}

}  // namespace

void draw_text(surface& target, int x, int y, const char* text, std::uint32_t colour,
               std::uint32_t edge_colour, font_face& font)
{
    const int type = font.values().type;
    const bool edged = (type & font_type_edge) != 0;
    const cell_reach reach = reach_of(font.metrics(), edged);
    if (text == nullptr || !rows_on_target(target, y, reach)) return;

    const bool antialiased = (type & font_type_antialiased) != 0 && target.layout != pixel_layout::palette8;
    const glyph_rendering rendering = antialiased ? glyph_rendering::grey : glyph_rendering::solid;
    const int ascent = font.metrics().tmAscent;

    long long pen = x;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (const unsigned code = next_character(bytes)) {
        // Advances are never negative in a horizontal font: nothing further right can show.
        if (!left_of_right_edge(target, pen, reach)) return;
        if (!right_of_left_edge(pen, reach)) {
            pen += font.glyphs().advance(font.dc(), code);
            continue;
        }
        cached_glyph* entry = font.glyphs().find_or_rasterise(font.dc(), code, rendering, ascent);
        if (entry == nullptr) {
            pen += font.glyphs().advance(font.dc(), code);
            continue;
        }
        draw_glyph(target, static_cast<int>(pen), y, *entry, rendering, colour, edged, edge_colour);
        pen += entry->glyph.advance;
    }
}

}  // namespace dxwin
