/*
 * Checks the library-level font operations against a running or a stopped library. Drawing fails
 * with -1 unless InitLibrary has succeeded. The font settings answer before the start, but the
 * start makes its default font from its own values. Text drawn with that font must match GDI's own
 * TextOutA, pixel for pixel, on a DIB the same size as the draw target. Each test that starts the
 * library also ends it, so the next test finds none running.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dxlib.hpp"
#include "platform/win32/fonts.hpp"
#include "platform/win32/library.hpp"
#include "tests/support/display_environment.hpp"
#include "tests/support/gdi_text_reference.hpp"

namespace {

// The library's start opens a window.
testing::Environment* const display = testing::AddGlobalTestEnvironment(new display_environment);

TEST(fonts_library, drawing_needs_a_running_library)
{
    EXPECT_EQ(-1, dxlib::DrawStringDefaultFont(0, 0, "A", 0xFFFFFF, 0));
}

TEST(fonts_library, settings_without_a_running_library_give_what_the_font_would_and_the_start_makes_its_own)
{
    EXPECT_EQ(dxlib::setting_applied, dxlib::ChangeFontFace("DejaVu Sans Mono", 1));
    EXPECT_EQ(dxlib::setting_refused, dxlib::ChangeFontFace("No Such Face Anywhere", 1));
    EXPECT_EQ(dxlib::setting_refused, dxlib::ChangeFontFace(nullptr, 1));
    EXPECT_EQ(dxlib::setting_applied, dxlib::SetFontSize(24));
    EXPECT_EQ(dxlib::setting_applied, dxlib::SetFontThickness(7));
    EXPECT_EQ(dxlib::setting_applied, dxlib::ChangeFontType(3));

    // The start makes the default font of its own values.
    dxlib::ChangeWindowMode(1);
    ASSERT_EQ(dxlib::start_succeeded, dxlib::InitLibrary());
    const dxwin::font_face* start_font = dxwin::find_font(dxwin::default_font_handle());
    ASSERT_NE(nullptr, start_font);
    // Empty face, size 16, thickness 6 and type 0 come from the start itself: the 24, 7 and 3 set
    // above are not carried into it.
    EXPECT_EQ(std::string(), start_font->values().face_name);
    EXPECT_EQ(16, start_font->values().size);
    EXPECT_EQ(6, start_font->values().thickness);
    EXPECT_EQ(0, start_font->values().type);
    dxlib::EndLibrary();

    // After the end, the settings answer as they did before the start.
    EXPECT_EQ(dxlib::setting_applied, dxlib::SetFontSize(20));
    EXPECT_EQ(dxlib::setting_refused, dxlib::ChangeFontFace("No Such Face Anywhere", 1));
}

TEST(fonts_library, default_font_draws_on_the_draw_target_like_gdi)
{
    dxlib::ChangeWindowMode(1);
    ASSERT_EQ(0, dxlib::InitLibrary());
    dxwin::font_face* start_font = dxwin::find_font(dxwin::default_font_handle());
    ASSERT_NE(nullptr, start_font);
    EXPECT_EQ(16, start_font->metrics().tmHeight);

    ASSERT_EQ(0, dxlib::ChangeFontFace("DejaVu Sans Mono", 1));
    ASSERT_EQ(0, dxlib::SetFontSize(24));
    dxlib::SetDrawTarget(dxlib::back_buffer);
    dxlib::ClearDrawTarget();
    const int white = dxlib::GetColorFromRgb(255, 255, 255);
    EXPECT_EQ(0, dxlib::DrawStringDefaultFont(630, 100, "Ag", white, 0));  // partly off the right edge
    EXPECT_EQ(0, dxlib::DrawStringDefaultFont(10, 20, "Ag", white, 0));

    const dxwin::surface* target = dxwin::draw_target();
    ASSERT_NE(nullptr, target);
    glyph_reference::dib_canvas reference(target->width, target->height);
    ASSERT_TRUE(reference.ready());
    // A fresh copy of the default font, so the reference DC can select it while the library's own
    // DC still holds the original.
    const dxwin::unique_font font =
        glyph_reference::copy_of_font(dxwin::find_font(dxwin::default_font_handle())->handle());
    reference.use_font(font.get());
    // The reference draws the same two strings at the same points, so clipping at the right edge
    // is compared as well.
    reference.text_out(630, 100, "Ag");
    reference.text_out(10, 20, "Ag");
    reference.flush();
    int drawn = 0;
    int mismatches = 0;
    for (int y = 0; y < target->height; ++y) {
        for (int x = 0; x < target->width; ++x) {
            const bool is_white = target->read_pixel(x, y) == static_cast<std::uint32_t>(white);
            const bool should_be = reference.pixel(x, y) == 0x00FFFFFFu;
            drawn += is_white ? 1 : 0;
            mismatches += is_white != should_be ? 1 : 0;
            if (!is_white) {
                // Every pixel that is not the text colour must read zero, so no partly blended
                // level may appear in this drawing.
                EXPECT_EQ(0u, target->read_pixel(x, y)) << x << "," << y;
            }
        }
    }
    // At least 100 white pixels are required, so two blank pictures cannot pass as a match.
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(0, mismatches);

    dxlib::EndLibrary();
    // EndLibrary releases the default font, and drawing fails again afterwards.
    EXPECT_EQ(dxwin::no_font, dxwin::default_font_handle());
    EXPECT_EQ(-1, dxlib::DrawStringDefaultFont(10, 20, "Ag", white, 0));
}

}  // namespace
