/*
 * Checks the glyph drawing routines on small surfaces in each pixel layout: solid drawing,
 * level-weighted blending, the eight-way outline, and clipping at the surface edges. glyph_from
 * turns rows of characters into a coverage bitmap with an offset from its cell, and picture_of
 * turns a glyph or a surface back into rows, so each expectation reads as a picture. Every surface
 * is filled with a known value first, so untouched pixels can be told apart from drawn ones.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/glyph_compositing.hpp"
#include "platform/win32/surface.hpp"

namespace {

using dxwin::glyph_bitmap;
using dxwin::pixel_layout;
using dxwin::surface;

// Rows of a picture: '.' none, '#' full, a hex digit 1-f a level.
glyph_bitmap glyph_from(const std::vector<std::string>& rows, int left = 0, int top = 0)
{
    std::vector<std::uint8_t> coverage;
    for (const std::string& row : rows) {
        for (const char c : row) {
            if (c == '.') {
                coverage.push_back(0);
            } else if (c == '#') {
                coverage.push_back(dxwin::full_coverage);
            } else {
                // A hex digit 1-f becomes coverage level 1 to 15; any other character makes stoi
                // throw.
                coverage.push_back(static_cast<std::uint8_t>(std::stoi(std::string(1, c), nullptr, 16)));
            }
        }
    }
    const int height = static_cast<int>(rows.size());
    // Width comes from the first row, so every row must have the same length; no rows gives an
    // empty bitmap.
    const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    return glyph_bitmap(left, top, width, height, std::move(coverage));
}

std::vector<std::string> picture_of(const glyph_bitmap& glyph)
{
    std::vector<std::string> rows;
    for (int row = 0; row < glyph.height(); ++row) {
        std::string line;
        // Any nonzero level shows as '#', so faint levels appear in outline pictures too.
        for (int column = 0; column < glyph.width(); ++column) line += glyph.at(column, row) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

// The surface as rows: '.' for the background value, '#' for the drawn value, '?' otherwise.
std::vector<std::string> picture_of(const surface& target, std::uint32_t background, std::uint32_t drawn)
{
    std::vector<std::string> rows;
    for (int y = 0; y < target.height; ++y) {
        std::string line;
        for (int x = 0; x < target.width; ++x) {
            const std::uint32_t value = target.read_pixel(x, y);
            line += value == background ? '.' : value == drawn ? '#' : '?';
        }
        rows.push_back(line);
    }
    return rows;
}

surface filled(int width, int height, pixel_layout layout, std::uint32_t value)
{
    surface target(width, height, layout);
    target.fill(value);
    return target;
}

TEST(fonts_glyph_compositing, solid_glyph_sets_covered_pixels_at_its_offset_in_every_layout)
{
    struct layout_case {
        pixel_layout layout;
        std::uint32_t background;
        std::uint32_t colour;
    };
    const layout_case cases[] = {
        {pixel_layout::palette8, 0x03, 0xFE},
        {pixel_layout::rgb565, 0x1234, 0xFFFF},
        {pixel_layout::rgb555, 0x0421, 0x7C00},
        {pixel_layout::xrgb8888, 0x00102030, 0x00FFFFFF},
    };
    // Partial levels are drawn at full strength in the solid rendering.
    const glyph_bitmap glyph = glyph_from({"#.3", ".#.", "f.#"}, 1, 2);
    for (const layout_case& c : cases) {
        surface target = filled(6, 6, c.layout, c.background);
        dxwin::draw_solid(target, 1, 0, glyph, c.colour);
        const std::vector<std::string> expected = {
            "......", "......", "..#.#.", "...#..", "..#.#.", "......",
        };
        EXPECT_EQ(expected, picture_of(target, c.background, c.colour)) << bits_per_pixel(c.layout);
    }
}

TEST(fonts_glyph_compositing, blending_mixes_each_channel_by_level_over_sixteen)
{
    // Channel values that every layout holds exactly, so the expected mix is exact as well.
    const dxwin::rgb over{200, 96, 40};
    const dxwin::rgb under{40, 64, 200};
    struct level_case {
        char level;
        dxwin::rgb expected;
    };
    const level_case levels[] = {
        {'4', {80, 72, 160}},   // (over * 4 + under * 12) / 16
        {'8', {120, 80, 120}},  // halfway
        {'c', {160, 88, 80}},   // (over * 12 + under * 4) / 16
        {'#', {200, 96, 40}},   // full: the colour itself
        {'.', {40, 64, 200}},   // none: untouched
    };
    // Palette surfaces are left out here, as an index has no channels to mix; they are checked
    // separately below.
    for (const pixel_layout layout : {pixel_layout::rgb565, pixel_layout::rgb555, pixel_layout::xrgb8888}) {
        for (const level_case& c : levels) {
            surface target = filled(3, 3, layout, dxwin::encode_colour(layout, under));
            dxwin::draw_blended(target, 1, 1, glyph_from({std::string(1, c.level)}),
                                dxwin::encode_colour(layout, over));
            EXPECT_EQ(dxwin::encode_colour(layout, c.expected), target.read_pixel(1, 1))
                << bits_per_pixel(layout) << " bits, level " << c.level;
            // Only the centre pixel is drawn; the corner pixel shows that nothing spills beyond
            // it.
            EXPECT_EQ(dxwin::encode_colour(layout, under), target.read_pixel(0, 0));
        }
    }
}

TEST(fonts_glyph_compositing, full_level_writes_the_colour_value_as_given)
{
    // A value with the unused byte set is not rounded through the channels.
    surface target = filled(2, 1, pixel_layout::xrgb8888, 0);
    dxwin::draw_blended(target, 0, 0, glyph_from({"#8"}), 0xFF123456u);
    // Only the full-level pixel is checked, and its top byte 0xFF must be kept.
    EXPECT_EQ(0xFF123456u, target.read_pixel(0, 0));
}

TEST(fonts_glyph_compositing, blending_on_a_palette_sets_every_covered_pixel_to_the_index)
{
    surface target = filled(4, 1, pixel_layout::palette8, 9);
    dxwin::draw_blended(target, 0, 0, glyph_from({"1.8#"}), 200);
    // Levels 1, 8 and full all become index 200; only the uncovered pixel keeps 9.
    EXPECT_EQ((std::vector<std::string>{"#.##"}), picture_of(target, 9, 200));
}

TEST(fonts_glyph_compositing, outline_surrounds_the_glyph_eight_ways_and_leaves_it_uncovered)
{
    struct outline_case {
        std::vector<std::string> glyph;
        std::vector<std::string> outline;
    };
    const outline_case cases[] = {
        {{"#"}, {"###", "#.#", "###"}},
        // Diagonal neighbours count, and a faint level is part of the glyph.
        {{"#.", ".1"}, {"###.", "#.##", "##.#", ".###"}},
        // The hole of a ring is next to the glyph, so it is outline too.
        {{"###", "#.#", "###"}, {"#####", "#...#", "#.#.#", "#...#", "#####"}},
        {{"...", ".#.", "..."}, {".....", ".###.", ".#.#.", ".###.", "....."}},
    };
    for (const outline_case& c : cases) {
        // The glyph sits at (3, 5), and the outline is one pixel wider on each side, so it starts
        // at (2, 4).
        const glyph_bitmap outline = dxwin::outline_of(glyph_from(c.glyph, 3, 5));
        EXPECT_EQ(c.outline, picture_of(outline));
        EXPECT_EQ(2, outline.left());
        EXPECT_EQ(4, outline.top());
    }
}

TEST(fonts_glyph_compositing, outline_of_a_blank_glyph_is_blank)
{
    // No one-pixel border is made around an empty glyph.
    const glyph_bitmap outline = dxwin::outline_of(glyph_bitmap{});
    EXPECT_EQ(0, outline.width());
    EXPECT_EQ(0, outline.height());
}

TEST(fonts_glyph_compositing, glyph_is_clipped_at_each_edge_of_the_surface)
{
    struct clip_case {
        int cell_x;
        int cell_y;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> blank = {".....", ".....", ".....", "....."};
    const clip_case cases[] = {
        {-2, 0, {".....", "##...", ".#...", "##..."}},  // left
        {2, 0, {".....", "...##", "...#.", "...##"}},   // right: nothing wraps into the next row
        {0, -3, {".###.", ".....", ".....", "....."}},  // top
        {0, 1, {".....", ".....", ".###.", ".#.#."}},   // bottom
        {-4, -4, blank},                                // wholly outside, on every side
        {4, -1, blank},
        {-1, 3, blank},
        {INT_MIN, INT_MIN, blank},
        {INT_MAX, INT_MAX, blank},
    };
    // The bitmap sits one pixel right of and below its cell's top-left.
    const glyph_bitmap glyph = glyph_from({"###", "#.#", "###"}, 1, 1);
    for (const clip_case& c : cases) {
        surface solid = filled(5, 4, pixel_layout::xrgb8888, 0);
        // Cell (-2, 0) puts the bitmap at x -1 to 1, so its left column is cut off and row "#.#"
        // shows only its right '#' at x 1.
        dxwin::draw_solid(solid, c.cell_x, c.cell_y, glyph, 0xFFFFFF);
        EXPECT_EQ(c.expected, picture_of(solid, 0, 0xFFFFFF)) << c.cell_x << ", " << c.cell_y;

        // Blending must clip in exactly the same way; at full level it gives the same picture as
        // solid drawing.
        surface blended = filled(5, 4, pixel_layout::xrgb8888, 0);
        dxwin::draw_blended(blended, c.cell_x, c.cell_y, glyph, 0xFFFFFF);
        EXPECT_EQ(c.expected, picture_of(blended, 0, 0xFFFFFF)) << c.cell_x << ", " << c.cell_y;
    }
}

}  // namespace
