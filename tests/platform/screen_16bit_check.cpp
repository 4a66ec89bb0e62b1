// Run on a 16-bit display (screen_16bit_test.sh starts one): the screen takes the display's
// 5:6:5 layout, white is every channel bit, and the picture stores it as 248, 252, 248.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/dxlib.hpp"
#include "platform/win32/library.hpp"
#include "tests/support/display_environment.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

// The case opens a window on a 16-bit screen.
testing::Environment* const display = testing::AddGlobalTestEnvironment(
    new display_environment(16, "screen_16bit_test.sh starts one and runs this program on it"));

using bytes = std::vector<unsigned char>;

class screen_16bit : public testing::Test {
protected:
    void SetUp() override
    {
        dxlib::ChangeWindowMode(1);
        ASSERT_EQ(0, dxlib::InitLibrary());
    }
    void TearDown() override { dxlib::EndLibrary(); }
};

TEST_F(screen_16bit, white_is_stored_as_248_252_248_and_shown_in_the_window)
{
    int width = 0;
    int height = 0;
    int depth = 0;
    dxlib::GetScreenSizeAndDepth(&width, &height, &depth);
    ASSERT_EQ(16, depth) << "not a 16-bit display";
    const int white = dxlib::GetColorFromRgb(255, 255, 255);
    EXPECT_EQ(0xFFFF, white);
    EXPECT_EQ(0xF800, dxlib::GetColorFromRgb(255, 0, 0));

    dxlib::SetDrawTarget(dxlib::back_buffer);
    dxlib::ClearDrawTarget();
    dxwin::surface* target = dxwin::draw_target();
    ASSERT_NE(nullptr, target);
    target->write_pixel(0, 0, static_cast<std::uint32_t>(white));      // top-left: the last row stored
    target->write_pixel(639, 479, static_cast<std::uint32_t>(white));  // bottom-right: the first row's end

    scratch_folder folder;
    ASSERT_EQ(0, dxlib::SaveScreenAsBmp(0, 0, 640, 480, folder.path_of("sheet.bmp").c_str()));
    const bytes file = read_bytes(folder.path_of("sheet.bmp"));
    ASSERT_EQ(54u + 1920 * 480, file.size());
    EXPECT_EQ(24, file[28]);
    const std::size_t last_row = 54 + 1920 * 479;
    EXPECT_EQ((bytes{248, 252, 248, 0, 0, 0}), bytes(file.begin() + last_row, file.begin() + last_row + 6));
    EXPECT_EQ((bytes{0, 0, 0, 248, 252, 248}), bytes(file.begin() + 54 + 1914, file.begin() + 54 + 1920));

    // Shown through the display's own masks: white stays white, red stays red.
    target->write_pixel(1, 0, static_cast<std::uint32_t>(dxlib::GetColorFromRgb(255, 0, 0)));
    ASSERT_EQ(0, dxlib::PresentBackBuffer());
    HDC dc = GetDC(dxwin::main_window());
    ASSERT_NE(nullptr, dc);
    const COLORREF shown_white = GetPixel(dc, 0, 0);
    const COLORREF shown_red = GetPixel(dc, 1, 0);
    const COLORREF shown_black = GetPixel(dc, 2, 0);
    ReleaseDC(dxwin::main_window(), dc);
    EXPECT_GE(GetRValue(shown_white), 248);
    EXPECT_GE(GetGValue(shown_white), 252);
    EXPECT_GE(GetBValue(shown_white), 248);
    EXPECT_GE(GetRValue(shown_red), 248);
    EXPECT_EQ(0, GetGValue(shown_red));
    EXPECT_EQ(0, GetBValue(shown_red));
    EXPECT_EQ(RGB(0, 0, 0), shown_black);
}

}  // namespace
