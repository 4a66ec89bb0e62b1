#include "platform/win32/glyph_compositing.hpp"

#include <algorithm>

namespace dxwin {
namespace {

// The part of the glyph that lies on the surface, in glyph columns and rows.
struct visible_part {
    long long origin_x = 0;  // of the glyph's first column on the surface
    long long origin_y = 0;
    int first_column = 0;
    int end_column = 0;
    int first_row = 0;
    int end_row = 0;

    bool empty() const { return first_column >= end_column || first_row >= end_row; }
};

visible_part clip(const surface& target, int x, int y, const glyph_bitmap& glyph)
{
    visible_part part;
    part.origin_x = static_cast<long long>(x) + glyph.left;
    part.origin_y = static_cast<long long>(y) + glyph.top;
    part.first_column = static_cast<int>(std::clamp<long long>(-part.origin_x, 0, glyph.width));
    part.end_column = static_cast<int>(std::clamp<long long>(target.width - part.origin_x, 0, glyph.width));
    part.first_row = static_cast<int>(std::clamp<long long>(-part.origin_y, 0, glyph.height));
    part.end_row = static_cast<int>(std::clamp<long long>(target.height - part.origin_y, 0, glyph.height));
    return part;
}

std::uint8_t blend_channel(std::uint8_t over, std::uint8_t under, int level)
{
    return static_cast<std::uint8_t>((over * level + under * (full_coverage - level)) / full_coverage);
}

rgb blend(rgb over, rgb under, int level)
{
    return {blend_channel(over.red, under.red, level), blend_channel(over.green, under.green, level),
            blend_channel(over.blue, under.blue, level)};
}

}  // namespace

void draw_solid(surface& target, int x, int y, const glyph_bitmap& glyph, std::uint32_t pixel)
{
    const visible_part part = clip(target, x, y, glyph);
    if (part.empty()) return;
    for (int row = part.first_row; row < part.end_row; ++row) {
        const int surface_y = static_cast<int>(part.origin_y + row);
        for (int column = part.first_column; column < part.end_column; ++column) {
            if (glyph.at(column, row) != 0) {
                target.write_pixel(static_cast<int>(part.origin_x + column), surface_y, pixel);
            }
        }
    }
}

void draw_blended(surface& target, int x, int y, const glyph_bitmap& glyph, std::uint32_t pixel)
{
    if (target.layout == pixel_layout::palette8) {
        draw_solid(target, x, y, glyph, pixel);
        return;
    }
    const visible_part part = clip(target, x, y, glyph);
    if (part.empty()) return;
    const rgb colour = decode_colour(target.layout, pixel);
    for (int row = part.first_row; row < part.end_row; ++row) {
        const int surface_y = static_cast<int>(part.origin_y + row);
        for (int column = part.first_column; column < part.end_column; ++column) {
            const int level = glyph.at(column, row);
            if (level == 0) continue;
            const int surface_x = static_cast<int>(part.origin_x + column);
            if (level >= full_coverage) {
                target.write_pixel(surface_x, surface_y, pixel);
                continue;
            }
            const rgb under = decode_colour(target.layout, target.read_pixel(surface_x, surface_y));
            target.write_pixel(surface_x, surface_y,
                               encode_colour(target.layout, blend(colour, under, level)));
        }
    }
}

}  // namespace dxwin
