/*
 * Draws text with a font_face's cached glyphs. draw_text reads the text as Shift-JIS characters
 * and moves a pen by each advance. Characters whose cell ends left of the surface are skipped,
 * drawing stops once the pen passes the right edge, and only characters that can show are
 * rasterised through the font's glyph_cache. It also holds the GDI rasterising steps and the cache
 * lookups that drawing uses. The library's text operations find the surface and the font by handle
 * and turn out-of-memory into -1.
 */
#include "platform/win32/glyphs.hpp"

#include <utility>
#include <vector>

#include "platform/dxlib.hpp"
#include "platform/win32/fonts.hpp"
#include "platform/win32/library.hpp"
#include "platform/win32/stage_clock.hpp"

namespace dxwin {

// --- raster: GDI's glyph outlines as coverage levels ---

namespace {

// Each FIXED is {fraction, integer}, so {0, 1} is 1.0 and glyphs come back untransformed.
const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// GDI pads every row of a glyph bitmap to four bytes.
std::size_t padded_row_bytes(std::size_t bytes)
{
    return (bytes + 3) / 4 * 4;
}

std::size_t row_bytes(glyph_rendering rendering, int width)
{
    const auto pixels = static_cast<std::size_t>(width);
    // For example, width 10 gives 2 bytes padded to 4 for one-bit glyphs, and 10 bytes padded to
    // 12 for grey glyphs.
    return padded_row_bytes(rendering == glyph_rendering::solid ? (pixels + 7) / 8 : pixels);
}

std::uint8_t level_at(glyph_rendering rendering, const std::uint8_t* row, int column)
{
    if (rendering == glyph_rendering::grey) {
        return row[column] > full_coverage ? full_coverage : row[column];
    }
    // Bits run most significant first, so column 10 is bit 5 of byte 1.
    const bool set = (row[column / 8] >> (7 - column % 8)) & 1;
    return set ? full_coverage : 0;
}

std::optional<rasterised_glyph> rasterise_glyph(HDC dc, unsigned code, glyph_rendering rendering, int ascent)
{
    const UINT format = rendering == glyph_rendering::solid ? GGO_BITMAP : GGO_GRAY4_BITMAP;
    GLYPHMETRICS metrics{};
    const DWORD size = GetGlyphOutlineA(dc, code, format, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR) return std::nullopt;

    rasterised_glyph glyph;
    glyph.advance = metrics.gmCellIncX;
    if (size == 0) return glyph;  // a blank such as the space: an advance and no pixels

    std::vector<std::uint8_t> buffer(size);
    if (GetGlyphOutlineA(dc, code, format, &metrics, size, buffer.data(), &identity) == GDI_ERROR) {
        return std::nullopt;
    }
    const int width = static_cast<int>(metrics.gmBlackBoxX);
    const int height = static_cast<int>(metrics.gmBlackBoxY);
    const std::size_t pitch = row_bytes(rendering, width);
    // Refuses a buffer shorter than the black box implies, so the rows read below stay inside it.
    if (pitch * static_cast<std::size_t>(height) > buffer.size()) return std::nullopt;

    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* source = buffer.data() + pitch * static_cast<std::size_t>(row);
        for (int column = 0; column < width; ++column) {
            coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(column)] = level_at(rendering, source, column);
        }
    }
    // Origin y counts up from the baseline. For example, ascent 14 and origin y 10 place the
    // bitmap's top 4 pixels into the cell.
    glyph.bitmap = glyph_bitmap(metrics.gmptGlyphOrigin.x, ascent - metrics.gmptGlyphOrigin.y, width, height,
                                std::move(coverage));
    return glyph;
}

std::optional<int> glyph_advance(HDC dc, unsigned code)
{
    GLYPHMETRICS metrics{};
    if (GetGlyphOutlineA(dc, code, GGO_METRICS, &metrics, 0, nullptr, &identity) == GDI_ERROR) {
        return std::nullopt;
    }
    return metrics.gmCellIncX;
}

}  // namespace

// --- the glyph cache ---

namespace {

std::uint32_t key_of(unsigned code, glyph_rendering rendering)
{
    // The rendering is the low bit. For example, code 0x8140 grey gives 0x10281.
    return (static_cast<std::uint32_t>(code) << 1) | (rendering == glyph_rendering::grey ? 1u : 0u);
}

}  // namespace

cached_glyph* glyph_cache::find_or_rasterise(HDC dc, unsigned code, glyph_rendering rendering, int ascent)
{
    const std::uint32_t key = key_of(code, rendering);
    auto found = glyphs_.find(key);
    if (found == glyphs_.end()) {
        std::optional<cached_glyph> entry;
        if (auto glyph = rasterise_glyph(dc, code, rendering, ascent))
            entry = cached_glyph{std::move(*glyph), {}};
        found = glyphs_.emplace(key, std::move(entry)).first;
        // Counts failed rasterisations too, since each one is an attempt that is never repeated.
        ++rasterisations_;
    }
    return found->second ? &*found->second : nullptr;
}

int glyph_cache::advance(HDC dc, unsigned code)
{
    for (auto rendering : {glyph_rendering::solid, glyph_rendering::grey}) {
        const auto found = glyphs_.find(key_of(code, rendering));
        if (found != glyphs_.end() && found->second) return found->second->glyph.advance;
    }
    auto found = advances_.find(code);
    // A failed metrics call is kept as advance 0, so GDI is not asked again for that code.
    if (found == advances_.end()) found = advances_.emplace(code, glyph_advance(dc, code).value_or(0)).first;
    return found->second;
}

// --- text drawing ---

namespace {

constexpr UINT shift_jis_code_page = 932;

// The next character of the text: a single byte, or a lead byte and its trail byte as one code.
// 0 at the end of the text, and for a lead byte that the text ends after.
unsigned next_character(const unsigned char*& text)
{
    const unsigned char first = *text;
    if (first == 0) return 0;
    // A lead byte is combined with the next byte, for example 0x82 0xA0 into code 0x82A0, the form
    // rasterise_glyph takes.
    if (IsDBCSLeadByteEx(shift_jis_code_page, first)) {
        const unsigned char trail = text[1];
        // A lead byte left at the very end ends the text without being drawn or advancing.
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
    // A font that reports no positive widest character falls back to its height as the cell width.
    const long long widest = metrics.tmMaxCharWidth > 0 ? metrics.tmMaxCharWidth : metrics.tmHeight;
    return {edged ? 1 : 0, widest, metrics.tmHeight};
}

bool rows_on_target(const surface& target, long long y, const cell_reach& reach)
{
    // Rows are judged for the whole line at once. For example, y -20 with height 16 and no edge
    // gives -4 > 0 false, so nothing is drawn.
    return y - reach.margin < target.height && y + reach.height + reach.margin > 0;
}

bool left_of_right_edge(const surface& target, long long x, const cell_reach& reach)
{
    return x - reach.margin < target.width;
}

bool right_of_left_edge(long long x, const cell_reach& reach)
{
    // The widest advance stands in for the glyph's unknown width, so a character is skipped only
    // when even the widest cell ends left of the surface.
    return x + reach.width + reach.margin > 0;
}

void draw_glyph(surface& target, int x, int y, cached_glyph& entry, glyph_rendering rendering,
                std::uint32_t colour, bool edged, std::uint32_t edge_colour)
{
    if (edged) {
        // The outline is made on the first edged draw and then kept in the cache entry.
        if (!entry.outline) entry.outline = outline_of(entry.glyph.bitmap);
        // The edge is drawn first, so the glyph's own pixels end up on top of it.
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
    const bool edged = (type & dxlib::font_type_edge) != 0;
    const cell_reach reach = reach_of(font.metrics(), edged);
    // Bails out before any character is read when the whole line lies above or below the surface,
    // or the text is null.
    if (text == nullptr || !rows_on_target(target, y, reach)) return;

    const bool antialiased =
        (type & dxlib::font_type_antialiased) != 0 && target.layout != pixel_layout::palette8;
    const glyph_rendering rendering = antialiased ? glyph_rendering::grey : glyph_rendering::solid;
    const int ascent = font.metrics().tmAscent;

    long long pen = x;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // Stops at the first 0 that next_character returns: the terminator, or a lead byte with no
    // trail.
    while (const unsigned code = next_character(bytes)) {
        // Advances are never negative in a horizontal font: nothing further right can show.
        if (!left_of_right_edge(target, pen, reach)) return;
        if (!right_of_left_edge(pen, reach)) {
            // Off-screen characters still move the pen, through a metrics-only lookup, so later
            // characters keep their places.
            pen += font.glyphs().advance(font.dc(), code);
            continue;
        }
        cached_glyph* entry = font.glyphs().find_or_rasterise(font.dc(), code, rendering, ascent);
        // A character GDI cannot rasterise still advances the pen, by its metrics advance or 0.
        if (entry == nullptr) {
            pen += font.glyphs().advance(font.dc(), code);
            continue;
        }
        // The two edge tests keep pen between minus the cell's reach and the surface width, so it
        // fits an int.
        draw_glyph(target, static_cast<int>(pen), y, *entry, rendering, colour, edged, edge_colour);
        pen += entry->glyph.advance;
    }
}

}  // namespace dxwin

// --- the game library's text operations ---

namespace dxlib {

int DrawStringToHandle(int x, int y, const char* text, int colour, int font_handle, int edge_colour)
{
    dxwin::surface* target = dxwin::draw_target();
    dxwin::font_face* font = dxwin::find_font(font_handle);
    // Returns -1 for a missing draw target, an unknown font handle or null text, before any
    // drawing.
    if (target == nullptr || font == nullptr || text == nullptr) return -1;
    // Running out of memory, for instance while caching glyphs, becomes -1 instead of propagating.
    return dxwin::out_of_memory_as(-1, [&] {
        dxwin::draw_text(*target, x, y, text, static_cast<std::uint32_t>(colour),
                         static_cast<std::uint32_t>(edge_colour), *font);
        return 0;
    });
}

int DrawStringDefaultFont(int x, int y, const char* text, int colour, int edge_colour)
{
    // Returns -1 without drawing when wait_while_inactive reports false.
    if (!dxwin::wait_while_inactive()) return -1;
    // The timer lives to the end of the call, so the lookup and all the drawing count under
    // start_stage::raster.
    const dxwin::stage_timer timing(dxwin::start_stage::raster);
    return DrawStringToHandle(x, y, text, colour, dxwin::default_font_handle(), edge_colour);
}

}  // namespace dxlib
