/*
 * Checks how the library's default font is built from its five values: face, character set index,
 * size, thickness and type. Each check reads back the LOGFONTA GDI holds for the handle, the
 * metrics GDI made from it, or the face GDI selected. The fixture starts the library before each
 * test and ends it afterwards, so every test begins with the start's font. Each accepted setting
 * replaces the font with a new handle, while a refused setting keeps the old one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/dxlib.hpp"
#include "platform/win32/fonts.hpp"
#include "tests/support/display_environment.hpp"

namespace {

// The library's fonts are made at its start, which opens a window.
testing::Environment* const display = testing::AddGlobalTestEnvironment(new display_environment);

// The five values and what GDI made of them, with the library's fonts as after its start.
class fonts_default_font : public testing::Test {
protected:
    void SetUp() override
    {
        dxlib::ChangeWindowMode(1);
        ASSERT_EQ(dxlib::start_succeeded, dxlib::InitLibrary());
    }
    void TearDown() override { dxlib::EndLibrary(); }

    // Throws instead of using ASSERT, because gtest's fatal assertions only work in functions that
    // return void and this one returns a reference.
    static dxwin::font_face& font()
    {
        dxwin::font_face* face = dxwin::find_font(dxwin::default_font_handle());
        if (face == nullptr) throw std::runtime_error("no default font");
        return *face;
    }

    // GetObjectA reads back the LOGFONTA the handle was created from; a return other than its full
    // size means the read did not fill it.
    static LOGFONTA requested()
    {
        LOGFONTA description{};
        EXPECT_EQ(static_cast<int>(sizeof description),
                  GetObjectA(font().handle(), sizeof description, &description));
        return description;
    }

    // GetTextFaceA on the font's DC reports the face GDI actually chose, which can differ from the
    // name that was requested.
    static std::string selected_face()
    {
        char name[LF_FACESIZE] = {};
        GetTextFaceA(font().dc(), sizeof name, name);
        return name;
    }
};

TEST_F(fonts_default_font, after_the_start_is_the_mappers_choice_at_16_thickness_6)
{
    const LOGFONTA request = requested();
    EXPECT_EQ(std::string(), request.lfFaceName);
    EXPECT_EQ(16, request.lfHeight);
    EXPECT_EQ(0, request.lfWidth);
    EXPECT_EQ(0, request.lfEscapement);
    EXPECT_EQ(0, request.lfOrientation);
    // 600 is the start's thickness of 6 times 100.
    EXPECT_EQ(600, request.lfWeight);
    EXPECT_EQ(0, request.lfItalic);
    EXPECT_EQ(0, request.lfUnderline);
    EXPECT_EQ(0, request.lfStrikeOut);
    EXPECT_EQ(DEFAULT_CHARSET, request.lfCharSet);
    EXPECT_EQ(OUT_DEFAULT_PRECIS, request.lfOutPrecision);
    EXPECT_EQ(CLIP_DEFAULT_PRECIS, request.lfClipPrecision);
    EXPECT_EQ(NONANTIALIASED_QUALITY, request.lfQuality);
    EXPECT_EQ(FIXED_PITCH, request.lfPitchAndFamily);
    EXPECT_EQ(0, font().values().type);
    // Index 1 is the start's value; with no face named, the request still asks for
    // DEFAULT_CHARSET.
    EXPECT_EQ(1, font().values().charset_index);
}

TEST_F(fonts_default_font, face_is_asked_for_with_its_character_set_or_the_fallback)
{
    struct charset_case {
        const char* face;
        int charset_index;
        BYTE expected;
    };
    const charset_case cases[] = {
        {"IPAGothic", 1, SHIFTJIS_CHARSET},
        {"IPAGothic", 0, DEFAULT_CHARSET},
        // Neither face is installed with the asked character set: DEFAULT_CHARSET follows.
        {"DejaVu Sans Mono", 1, DEFAULT_CHARSET},
        {"IPAGothic", 2, DEFAULT_CHARSET},
        // GDI names faces without regard to case.
        {"dejavu sans mono", 1, DEFAULT_CHARSET},
    };
    for (const charset_case& c : cases) {
        // Each case replaces only the face of the running font, so size 16 and weight 600 from the
        // start must survive every change.
        ASSERT_NE(-1, dxlib::ChangeFontFace(c.face, c.charset_index)) << c.face;
        const LOGFONTA request = requested();
        EXPECT_EQ(std::string(c.face), request.lfFaceName);
        EXPECT_EQ(c.expected, request.lfCharSet) << c.face << " " << c.charset_index;
        EXPECT_EQ(16, request.lfHeight);
        EXPECT_EQ(600, request.lfWeight);
        EXPECT_EQ(FIXED_PITCH, request.lfPitchAndFamily);
        EXPECT_EQ(NONANTIALIASED_QUALITY, request.lfQuality);
    }
    // The last case asked in lower case, yet GDI reports the installed face's own spelling.
    EXPECT_EQ("DejaVu Sans Mono", selected_face());
}

TEST_F(fonts_default_font, each_operation_makes_it_anew_with_one_value_changed)
{
    ASSERT_EQ(0, dxlib::ChangeFontFace("DejaVu Sans Mono", 1));
    int handle = dxwin::default_font_handle();
    ASSERT_EQ(0, dxlib::SetFontSize(24));
    // Each setting gives a new handle, so comparing handles shows that the font was made anew.
    EXPECT_NE(handle, dxwin::default_font_handle());
    handle = dxwin::default_font_handle();
    ASSERT_EQ(0, dxlib::SetFontThickness(4));
    EXPECT_NE(handle, dxwin::default_font_handle());
    handle = dxwin::default_font_handle();
    ASSERT_EQ(0, dxlib::ChangeFontType(3));
    EXPECT_NE(handle, dxwin::default_font_handle());
    EXPECT_EQ(nullptr, dxwin::find_font(handle));  // the font it replaced is gone

    const LOGFONTA request = requested();
    EXPECT_EQ(std::string("DejaVu Sans Mono"), request.lfFaceName);
    EXPECT_EQ(24, request.lfHeight);
    // Thickness 4 times 100 gives 400, and the character set falls back to DEFAULT_CHARSET as in
    // the cases above.
    EXPECT_EQ(400, request.lfWeight);
    EXPECT_EQ(DEFAULT_CHARSET, request.lfCharSet);
    EXPECT_EQ(3, font().values().type);
    EXPECT_EQ(24, font().metrics().tmHeight);
    EXPECT_EQ(400, font().metrics().tmWeight);
    EXPECT_EQ("DejaVu Sans Mono", selected_face());

    // Changing only the face keeps size 24, weight 400 and type 3 from the earlier settings.
    ASSERT_EQ(0, dxlib::ChangeFontFace("IPAGothic", 1));
    EXPECT_EQ(24, requested().lfHeight);
    EXPECT_EQ(400, requested().lfWeight);
    EXPECT_EQ(3, font().values().type);
}

TEST_F(fonts_default_font, minus_one_stands_for_the_default_value)
{
    ASSERT_EQ(0, dxlib::ChangeFontFace("DejaVu Sans Mono", 1));
    ASSERT_EQ(0, dxlib::SetFontSize(30));
    ASSERT_EQ(0, dxlib::SetFontThickness(7));
    ASSERT_EQ(0, dxlib::ChangeFontType(3));
    // Thickness 7 gives 700 before the resets below.
    EXPECT_EQ(700, requested().lfWeight);

    // Each -1 returns just that one value to the start's: size 16, then 600 from thickness 6, then
    // type 0.
    ASSERT_EQ(0, dxlib::SetFontSize(-1));
    EXPECT_EQ(16, requested().lfHeight);
    ASSERT_EQ(0, dxlib::SetFontThickness(-1));
    EXPECT_EQ(600, requested().lfWeight);
    ASSERT_EQ(0, dxlib::ChangeFontType(-1));
    EXPECT_EQ(0, font().values().type);
}

TEST_F(fonts_default_font, weight_is_the_thickness_times_100_held_to_what_logfont_holds)
{
    struct weight_case {
        int thickness;
        LONG weight;
    };
    const weight_case cases[] = {
        {4, 400}, {7, 700}, {0, 0}, {21474836, 2147483600}, {21474837, LONG_MAX}, {INT_MAX, LONG_MAX},
    };
    // 21474836 times 100 is 2147483600, which fits; 21474837 times 100 would be 2147483700, past
    // LONG_MAX, so it is held at LONG_MAX, as INT_MAX is.
    for (const weight_case& c : cases) {
        // Whether GDI makes such a font is its own affair; the request is what is asked.
        EXPECT_EQ(
            c.weight,
            dxwin::font_request(dxwin::font_values{"", 16, c.thickness, 0, 1}, DEFAULT_CHARSET).lfWeight);
    }
    ASSERT_EQ(0, dxlib::SetFontThickness(9));
    EXPECT_EQ(900, requested().lfWeight);
}

TEST_F(fonts_default_font, size_is_the_cell_height_when_positive_and_the_character_height_when_negative)
{
    ASSERT_EQ(0, dxlib::ChangeFontFace("DejaVu Sans Mono", 1));
    ASSERT_EQ(0, dxlib::SetFontSize(20));
    // A positive size is the whole cell, so tmHeight is exactly 20.
    EXPECT_EQ(20, font().metrics().tmHeight);
    ASSERT_EQ(0, dxlib::SetFontSize(-20));
    EXPECT_EQ(-20, requested().lfHeight);
    // The font mapper rounds the character height to the font's design.
    EXPECT_NEAR(20, font().metrics().tmHeight - font().metrics().tmInternalLeading, 1);
    EXPECT_GT(font().metrics().tmHeight, 20);
    ASSERT_EQ(0, dxlib::SetFontSize(0));
    // Zero is passed through as it is; GDI then picks its own height, which is only checked to be
    // positive.
    EXPECT_EQ(0, requested().lfHeight);
    EXPECT_GT(font().metrics().tmHeight, 0);
}

TEST_F(fonts_default_font, face_that_is_not_installed_or_too_long_is_refused_and_the_font_kept)
{
    ASSERT_EQ(0, dxlib::ChangeFontFace("DejaVu Sans Mono", 1));
    ASSERT_EQ(0, dxlib::SetFontSize(24));
    const int handle = dxwin::default_font_handle();

    const std::string refused[] = {
        "No Such Face Anywhere",
        // What the font mapper would otherwise find under a similar name.
        "DejaVu Sans Mono X",
        "IPAGothic ",
        std::string(256, 'A'),
        // Longer than GDI names faces: the first 31 bytes name an installed face.
        "DejaVu Sans Mono" + std::string(40, ' '),
    };
    for (const std::string& face : refused) {
        EXPECT_EQ(-1, dxlib::ChangeFontFace(face.c_str(), 1)) << face;
        // After each refusal the handle is the same one, so the font was not remade.
        EXPECT_EQ(handle, dxwin::default_font_handle());
    }
    // A null face is refused in the same way.
    EXPECT_EQ(-1, dxlib::ChangeFontFace(nullptr, 1));

    // The font and its values stay: a later setting builds on them.
    ASSERT_EQ(0, dxlib::SetFontThickness(7));
    EXPECT_EQ(std::string("DejaVu Sans Mono"), requested().lfFaceName);
    EXPECT_EQ(24, requested().lfHeight);
}

TEST_F(fonts_default_font, shift_jis_face_name_selects_that_face)
{
    // "IPAゴシック", the Japanese name of IPAGothic, as the compiler stores it.
    const char* japanese_name = "IPAゴシック";
    ASSERT_EQ(std::string("\x49\x50\x41\x83\x53\x83\x56\x83\x62\x83\x4E"), japanese_name);

    ASSERT_EQ(0, dxlib::ChangeFontFace(japanese_name, 1));
    const LOGFONTA request = requested();
    EXPECT_EQ(std::string(japanese_name), request.lfFaceName);
    EXPECT_EQ(SHIFTJIS_CHARSET, request.lfCharSet);
    EXPECT_EQ(SHIFTJIS_CHARSET, font().metrics().tmCharSet);
    const std::string face = selected_face();
    // GDI may report the selected face under either of its names.
    EXPECT_TRUE(face == japanese_name || face == "IPAGothic") << face;
}

TEST_F(fonts_default_font, stop_releases_it_and_start_makes_it_again)
{
    ASSERT_EQ(0, dxlib::ChangeFontFace("DejaVu Sans Mono", 1));
    ASSERT_EQ(0, dxlib::SetFontSize(40));
    // EndLibrary drops the font built from DejaVu Sans Mono at 40; the next start builds it from
    // the start's values again, not from the last ones set.
    dxlib::EndLibrary();
    EXPECT_EQ(dxwin::no_font, dxwin::default_font_handle());
    dxlib::InitLibrary();
    ASSERT_NE(dxwin::no_font, dxwin::default_font_handle());
    EXPECT_EQ(std::string(), requested().lfFaceName);
    EXPECT_EQ(16, requested().lfHeight);
}

}  // namespace
