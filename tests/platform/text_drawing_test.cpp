/*
 * Checks dxwin::draw_text and the glyph cache of font_face against GDI. Plain text is compared
 * pixel for pixel with text that GDI draws on a DIB through a copy of the same font. Other cases
 * check antialiasing, the one-pixel edge, double-byte text, and that each glyph is rasterised once
 * and only when it can show. values_of builds the font settings each test varies, make_font
 * creates the font, and differences and count_of inspect the drawn surface. The tests use type 0
 * for plain, 1 for edged, 2 for antialiased and 3 for antialiased with an edge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/fonts.hpp"
#include "platform/win32/glyphs.hpp"
#include "platform/win32/surface.hpp"
#include "tests/support/gdi_text_reference.hpp"
#include "tests/support/glyph_grid.hpp"

namespace {

using dxwin::font_face;
using dxwin::font_values;
using dxwin::pixel_layout;
using dxwin::surface;

constexpr std::uint32_t white = 0x00FFFFFF;
constexpr std::uint32_t black = 0;

// Only the face, size and type vary between tests; thickness and charset index stay fixed.
font_values values_of(const std::string& face, int size, int type = 0)
{
    font_values values;
    values.face_name = face;
    values.size = size;
    values.thickness = 4;
    values.type = type;
    values.charset_index = 1;
    return values;
}

std::unique_ptr<font_face> make_font(const font_values& values)
{
    // A font that can't be made fails the test here but is still returned, so each caller also
    // asserts it isn't null.
    std::unique_ptr<font_face> font = font_face::make(values);
    EXPECT_NE(nullptr, font) << values.face_name;
    return font;
}

using glyph_reference::glyph_grid;
using glyph_reference::placed_text;

// The pixels where the stand-in and GDI differ, as "x,y" (the first few only).
std::vector<std::string> differences(const surface& drawn, const glyph_reference::dib_canvas& reference)
{
    std::vector<std::string> found;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            // The top byte is masked off because the reference pixel holds 24 bits of colour;
            // scanning goes on past ten differences, but only the first ten are kept.
            if ((drawn.read_pixel(x, y) & 0x00FFFFFF) != reference.pixel(x, y) && found.size() < 10) {
                found.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    return found;
}

int count_of(const surface& drawn, std::uint32_t value)
{
    int count = 0;
    for (int y = 0; y < drawn.height; ++y) {
        // Counts exact matches only, so antialiased greys never count as white.
        for (int x = 0; x < drawn.width; ++x) count += drawn.read_pixel(x, y) == value ? 1 : 0;
    }
    return count;
}

struct reference_case {
    const char* name;
    font_values values;
    std::vector<placed_text> extra;  // beyond the grid of the 93 characters
};

// Lets test output name a case by its name field alone.
void PrintTo(const reference_case& c, std::ostream* out)
{
    *out << c.name;
}

class fonts_plain_text_matches_gdi : public testing::TestWithParam<reference_case> {};

TEST_P(fonts_plain_text_matches_gdi, pixel_for_pixel)
{
    const reference_case& c = GetParam();
    std::unique_ptr<font_face> font = make_font(c.values);
    ASSERT_NE(nullptr, font);
    // The extras add text clipped at the left, right and bottom edges to the 93-character grid,
    // whose layout depends on the size.
    std::vector<placed_text> texts = glyph_grid(c.values.size);
    texts.insert(texts.end(), c.extra.begin(), c.extra.end());

    surface drawn(640, 480, pixel_layout::xrgb8888);
    for (const placed_text& t : texts) dxwin::draw_text(drawn, t.x, t.y, t.text.c_str(), white, black, *font);

    glyph_reference::dib_canvas reference(640, 480);
    ASSERT_TRUE(reference.ready());
    // The reference draws with a copy of the same font handle, so both sides use identical font
    // settings.
    const dxwin::unique_font reference_font = glyph_reference::copy_of_font(font->handle());
    ASSERT_TRUE(reference_font);
    reference.use_font(reference_font.get());
    for (const placed_text& t : texts) reference.text_out(t.x, t.y, t.text);
    reference.flush();

    // More than 500 white pixels rules out a match between two empty pictures.
    EXPECT_GT(count_of(drawn, white), 500);
    EXPECT_EQ(std::vector<std::string>{}, differences(drawn, reference));
}

INSTANTIATE_TEST_SUITE_P(
    fonts_faces, fonts_plain_text_matches_gdi,
    testing::Values(
        reference_case{
            "dejavu_16",
            values_of("DejaVu Sans Mono", 16),
            {{3, 400, "Hello, world! {glyph}"}, {-13, 440, "clipped on the left"}, {560, 455, "right"}}},
        reference_case{
            "dejavu_37", values_of("DejaVu Sans Mono", 37), {{-7, 458, "edges"}, {600, 200, "AB"}}},
        // Japanese characters of two bytes each, and a lead byte with nothing after it, which draws nothing.
        reference_case{"ipagothic_24",
                       values_of("IPAGothic", 24),
                       {{0, 400, "\x8A\xBF\x8E\x9A \x82\xA0\x82\xA2 ABC"},
                        {300, 400, "\x83\x53\x83\x56\x83\x62\x83\x4E"}}}),
    [](const testing::TestParamInfo<reference_case>& info) { return std::string(info.param.name); });

TEST(fonts_text_drawing, lead_byte_without_trail_byte_ends_the_text)
{
    std::unique_ptr<font_face> font = make_font(values_of("IPAGothic", 24));
    ASSERT_NE(nullptr, font);
    surface with_lead(64, 32, pixel_layout::xrgb8888);
    // The trailing lead byte draws nothing and ends the text, so the pixels equal those of "A"
    // alone and only one glyph is rasterised.
    dxwin::draw_text(with_lead, 0, 0, "A\x8A", white, black, *font);
    surface without(64, 32, pixel_layout::xrgb8888);
    dxwin::draw_text(without, 0, 0, "A", white, black, *font);
    EXPECT_EQ(without.pixels, with_lead.pixels);
    EXPECT_EQ(1, font->glyphs().rasterisations());
}

TEST(fonts_text_drawing, antialiased_glyph_has_intermediate_levels)
{
    std::unique_ptr<font_face> font = make_font(values_of("DejaVu Sans Mono", 32, 2));
    ASSERT_NE(nullptr, font);
    surface drawn(64, 64, pixel_layout::xrgb8888);
    dxwin::draw_text(drawn, 4, 4, "@", white, black, *font);
    int full = 0;
    int partial = 0;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            // Decoding gives each channel's 8-bit level: 255 counts as fully covered, and 1 to 254
            // as partly covered.
            const dxwin::rgb colour = dxwin::decode_colour(drawn.layout, drawn.read_pixel(x, y));
            // White over black stays grey: the channels are equal.
            EXPECT_EQ(colour.red, colour.green);
            EXPECT_EQ(colour.red, colour.blue);
            full += colour.red == 255 ? 1 : 0;
            partial += colour.red > 0 && colour.red < 255 ? 1 : 0;
        }
    }
    EXPECT_GT(full, 20);
    EXPECT_GT(partial, 20);
}

TEST(fonts_text_drawing, antialiasing_is_not_used_on_a_palette)
{
    std::unique_ptr<font_face> font = make_font(values_of("DejaVu Sans Mono", 32, 2));
    ASSERT_NE(nullptr, font);
    surface drawn(64, 64, pixel_layout::palette8);
    // On palette8 the colours are the indexes 7 and 0, and a blended level has no index, so the
    // test expects the antialiased font to draw exactly what the plain one does.
    dxwin::draw_text(drawn, 4, 4, "@", 7, 0, *font);
    std::unique_ptr<font_face> plain = make_font(values_of("DejaVu Sans Mono", 32, 0));
    ASSERT_NE(nullptr, plain);
    surface expected(64, 64, pixel_layout::palette8);
    dxwin::draw_text(expected, 4, 4, "@", 7, 0, *plain);
    EXPECT_GT(count_of(expected, 7), 20);
    EXPECT_EQ(expected.pixels, drawn.pixels);
}

// Whether a pixel of the picture touches (8 ways) a pixel of the given value.
bool touches(const surface& drawn, int x, int y, std::uint32_t value)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            // The bounds checks let border pixels be tested. The pixel itself is among the nine
            // looked at, so the edge test asks only about pixels that are not glyph pixels.
            if (nx >= 0 && ny >= 0 && nx < drawn.width && ny < drawn.height &&
                drawn.read_pixel(nx, ny) == value) {
                return true;
            }
        }
    }
    return false;
}

TEST(fonts_text_drawing, edge_is_a_one_pixel_outline_outside_the_glyph_in_the_edge_colour)
{
    constexpr std::uint32_t background = 0x00000040;
    constexpr std::uint32_t edge = 0x00FF0000;
    for (const pixel_layout layout : {pixel_layout::xrgb8888, pixel_layout::palette8}) {
        // On palette8 the colours are the palette indexes 15, 4 and 1 instead of packed RGB
        // values.
        const std::uint32_t glyph_colour = layout == pixel_layout::palette8 ? 15 : white;
        const std::uint32_t edge_colour = layout == pixel_layout::palette8 ? 4 : edge;
        const std::uint32_t back = layout == pixel_layout::palette8 ? 1 : background;

        std::unique_ptr<font_face> plain = make_font(values_of("DejaVu Sans Mono", 24, 0));
        std::unique_ptr<font_face> edged = make_font(values_of("DejaVu Sans Mono", 24, 1));
        ASSERT_TRUE(plain && edged);
        surface plain_drawn(80, 40, layout);
        plain_drawn.fill(back);
        dxwin::draw_text(plain_drawn, 2, 2, "A#g", glyph_colour, edge_colour, *plain);
        surface edged_drawn(80, 40, layout);
        edged_drawn.fill(back);
        // Same text, colours and position in the edged style, so any difference from the plain
        // drawing must be edge.
        dxwin::draw_text(edged_drawn, 2, 2, "A#g", glyph_colour, edge_colour, *edged);

        int edge_pixels = 0;
        for (int y = 0; y < edged_drawn.height; ++y) {
            for (int x = 0; x < edged_drawn.width; ++x) {
                // The plain drawing decides the expected picture: glyph pixels stay, other pixels
                // touching a glyph pixel in any of eight directions become edge, and the rest keep
                // the background.
                const bool glyph_pixel = plain_drawn.read_pixel(x, y) == glyph_colour;
                const bool expected_edge = !glyph_pixel && touches(plain_drawn, x, y, glyph_colour);
                const std::uint32_t expected = glyph_pixel     ? glyph_colour
                                               : expected_edge ? edge_colour
                                                               : back;
                ASSERT_EQ(expected, edged_drawn.read_pixel(x, y)) << x << "," << y;
                edge_pixels += expected_edge ? 1 : 0;
            }
        }
        // Keeps the case from passing when the plain drawing has no glyph and so nothing to
        // outline.
        EXPECT_GT(edge_pixels, 50);
    }
}

TEST(fonts_text_drawing, antialiased_edge_lies_outside_the_glyph)
{
    constexpr std::uint32_t edge = 0x00FF0000;
    std::unique_ptr<font_face> font = make_font(values_of("DejaVu Sans Mono", 24, 3));
    ASSERT_NE(nullptr, font);
    surface drawn(40, 40, pixel_layout::xrgb8888);
    // The background stays black, so any pixel that is neither black nor the edge colour is
    // covered by the glyph.
    dxwin::draw_text(drawn, 4, 4, "O", white, edge, *font);
    int edge_pixels = 0;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            if (drawn.read_pixel(x, y) != edge) continue;
            ++edge_pixels;
            // Every edge pixel borders a pixel the glyph covers (white or a grey of it).
            bool borders_glyph = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= drawn.width || ny >= drawn.height) continue;
                    const std::uint32_t next = drawn.read_pixel(nx, ny);
                    borders_glyph = borders_glyph || (next != edge && next != black);
                }
            }
            EXPECT_TRUE(borders_glyph) << x << "," << y;
        }
    }
    EXPECT_GT(edge_pixels, 40);
}

TEST(fonts_text_drawing, glyphs_are_rasterised_once_per_character)
{
    std::unique_ptr<font_face> font = make_font(values_of("DejaVu Sans Mono", 16));
    ASSERT_NE(nullptr, font);
    surface drawn(640, 480, pixel_layout::xrgb8888);
    for (const placed_text& t : glyph_grid(16))
        dxwin::draw_text(drawn, t.x, t.y, t.text.c_str(), white, black, *font);
    // One rasterisation for each distinct character of the grid, 93 in all.
    EXPECT_EQ(93, font->glyphs().rasterisations());
    const std::vector<std::uint8_t> first_frame = drawn.pixels;

    drawn.fill(black);
    for (const placed_text& t : glyph_grid(16))
        dxwin::draw_text(drawn, t.x, t.y, t.text.c_str(), white, black, *font);
    // Redrawing after clearing adds no rasterisation and reproduces the first frame exactly.
    EXPECT_EQ(93, font->glyphs().rasterisations());
    EXPECT_EQ(first_frame, drawn.pixels);
}

TEST(fonts_text_drawing, cells_wholly_off_the_surface_are_not_rasterised)
{
    std::unique_ptr<font_face> font = make_font(values_of("DejaVu Sans Mono", 16));
    ASSERT_NE(nullptr, font);
    surface drawn(640, 480, pixel_layout::xrgb8888);
    const placed_text off_target[] = {
        {0, 480, "below"}, {0, -40, "above"}, {640, 0, "right"}, {-100, 0, "left"}};
    for (const placed_text& t : off_target)
        dxwin::draw_text(drawn, t.x, t.y, t.text.c_str(), white, black, *font);
    EXPECT_EQ(0, font->glyphs().rasterisations());
    EXPECT_EQ(0, count_of(drawn, white));
}

TEST(fonts_text_drawing, an_edged_cell_just_below_the_surface_shows_its_outline_on_the_last_row)
{
    // At this size "(" inks the top row of its cell, so its outline reaches the row above.
    constexpr std::uint32_t edge = 0x00FF0000;
    std::unique_ptr<font_face> font = make_font(values_of("DejaVu Sans Mono", 8, 1));
    ASSERT_NE(nullptr, font);
    surface drawn(640, 480, pixel_layout::xrgb8888);
    dxwin::draw_text(drawn, 0, 480, "(", white, edge, *font);
    // The cell starts at row 480, just past the last row 479, yet it is rasterised because its
    // outline reaches the row above the cell.
    EXPECT_EQ(1, font->glyphs().rasterisations());
    int on_last_row = 0;
    for (int x = 0; x < drawn.width; ++x) on_last_row += drawn.read_pixel(x, 479) == edge ? 1 : 0;
    EXPECT_GT(on_last_row, 0);
    // Only edge pixels show, all of them on row 479, and no glyph pixel reaches the surface.
    EXPECT_EQ(on_last_row, count_of(drawn, edge));
    EXPECT_EQ(0, count_of(drawn, white));
}

TEST(fonts_text_drawing, text_entering_from_the_left_rasterises_only_what_can_show)
{
    std::unique_ptr<font_face> font = make_font(values_of("DejaVu Sans Mono", 16));
    ASSERT_NE(nullptr, font);
    surface drawn(100, 20, pixel_layout::xrgb8888);
    // Eight-pixel advances: the first six cells lie left of the surface even at the widest.
    dxwin::draw_text(drawn, -60, 0, "0123456789ABC", white, black, *font);
    // Cells 0 to 5 end by x = -12 (6 * 8 = 48 pixels on from -60), which leaves at most 13 - 6 = 7
    // characters to rasterise.
    EXPECT_LE(font->glyphs().rasterisations(), 7);

    glyph_reference::dib_canvas reference(100, 20);
    ASSERT_TRUE(reference.ready());
    const dxwin::unique_font reference_font = glyph_reference::copy_of_font(font->handle());
    reference.use_font(reference_font.get());
    reference.text_out(-60, 0, "0123456789ABC");
    reference.flush();
    EXPECT_GT(count_of(drawn, white), 20);
    // The characters that show, clipped or whole, must still match GDI pixel for pixel.
    EXPECT_EQ(std::vector<std::string>{}, differences(drawn, reference));
}

TEST(fonts_text_drawing, huge_font_off_the_surface_costs_nothing)
{
    std::unique_ptr<font_face> font = make_font(values_of("DejaVu Sans Mono", 40000));
    ASSERT_NE(nullptr, font);
    surface drawn(640, 480, pixel_layout::xrgb8888);
    // The tool's grid at this size: every glyph starts a row of its own below the first.
    for (int code = 33, y = 40000; code <= 125; ++code, y += 40000) {
        const char text[] = {static_cast<char>(code), 0};
        dxwin::draw_text(drawn, 0, y, text, white, black, *font);
    }
    EXPECT_EQ(0, font->glyphs().rasterisations());
}

}  // namespace
