// The library's operations when memory runs out. The global allocation functions are replaced
// (replaced_allocation), so that an operation can be given memory for a number of allocations
// only: each operation is run with memory for none, then one, and so on, failing at each of its
// allocations in turn until it has enough.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dxlib.hpp"
#include "platform/win32/fonts.hpp"
#include "platform/win32/library.hpp"
#include "tests/support/display_environment.hpp"
#include "tests/support/replaced_allocation.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

// The library's start opens a window.
testing::Environment* const display = testing::AddGlobalTestEnvironment(new display_environment);

// Allocations that may still succeed; -1: as many as the heap gives.
long allocations_left = -1;

bool within_the_limit()
{
    if (allocations_left == 0) return false;
    if (allocations_left > 0) --allocations_left;
    return true;
}

// Far more than any of the operations makes.
constexpr long most_allocations_tried = 1000;

// Runs `operation` with memory for `allowed` allocations.
int with_memory_for(long allowed, const std::function<int()>& operation)
{
    struct limit {
        explicit limit(long allowed) { allocations_left = allowed; }
        ~limit() { allocations_left = -1; }
    };
    const limit set(allowed);
    return operation();
}

// How many allocations `operation` needs: it is given memory for none, then one more each time,
// until its result is `success`; `check_failure` looks at each result and state before that.
// -1 when it never succeeds or a check fails (the sweep stops at the first failed check).
long allocations_needed(const std::function<int()>& operation, int success,
                        const std::function<void(int result, long allowed)>& check_failure)
{
    for (long allowed = 0; allowed <= most_allocations_tried; ++allowed) {
        const int result = with_memory_for(allowed, operation);
        if (result == success) return allowed;
        check_failure(result, allowed);
        if (testing::Test::HasFailure()) return -1;
    }
    ADD_FAILURE() << "no success with memory for " << most_allocations_tried << " allocations";
    return -1;
}

std::string described(const dxwin::font_values& values)
{
    return "'" + values.face_name + "' size " + std::to_string(values.size) + " thickness " +
           std::to_string(values.thickness) + " type " + std::to_string(values.type) + " charset " +
           std::to_string(values.charset_index);
}

std::string default_font_described()
{
    const dxwin::font_face* font = dxwin::find_font(dxwin::default_font_handle());
    return font != nullptr ? described(font->values()) : "no default font";
}

BOOL CALLBACK count_window(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int windows_of_this_thread()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), count_window, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Each case starts with no library and no fonts, and leaves none.
class out_of_memory : public testing::Test {
protected:
    void SetUp() override
    {
        allocations_left = -1;
        replaced_allocation::may_allocate = within_the_limit;
    }
    void TearDown() override
    {
        dxlib::EndLibrary();
        replaced_allocation::may_allocate = nullptr;
    }
};

TEST_F(out_of_memory, font_setting_is_refused_and_the_font_before_kept_until_memory_suffices)
{
    dxlib::ChangeWindowMode(1);
    ASSERT_EQ(dxlib::start_succeeded, dxlib::InitLibrary());
    // A face name too long to be held inside the string object: each copy of the values allocates.
    ASSERT_EQ(dxlib::setting_applied, dxlib::ChangeFontFace("DejaVu Sans Mono", 1));

    const std::pair<const char*, std::function<int()>> settings[] = {
        {"SetFontSize", [] { return dxlib::SetFontSize(24); }},
        {"SetFontThickness", [] { return dxlib::SetFontThickness(7); }},
        {"ChangeFontType", [] { return dxlib::ChangeFontType(3); }},
        {"ChangeFontFace", [] { return dxlib::ChangeFontFace("IPAGothic", 1); }},
    };
    for (const auto& [name, apply] : settings) {
        SCOPED_TRACE(name);
        const int handle = dxwin::default_font_handle();
        const std::string before = default_font_described();
        const long needed = allocations_needed(apply, dxlib::setting_applied, [&](int result, long allowed) {
            EXPECT_EQ(dxlib::setting_refused, result) << "memory for " << allowed;
            EXPECT_EQ(handle, dxwin::default_font_handle()) << "memory for " << allowed;
            EXPECT_EQ(before, default_font_described()) << "memory for " << allowed;
        });
        // Memory ran out inside the operation at least once.
        ASSERT_GT(needed, 0);
        EXPECT_NE(handle, dxwin::default_font_handle());
    }
    // Each setting built on the font before it, as if the refusals had not been.
    EXPECT_EQ("'IPAGothic' size 24 thickness 7 type 3 charset 1", default_font_described());
}

TEST_F(out_of_memory, start_fails_with_everything_released_until_memory_suffices)
{
    dxlib::ChangeWindowMode(1);
    const long needed = allocations_needed(
        [] { return dxlib::InitLibrary(); }, dxlib::start_succeeded,
        [](int result, long allowed) {
            EXPECT_EQ(dxlib::start_failed, result) << "memory for " << allowed;
            EXPECT_EQ(nullptr, dxwin::running_library()) << "memory for " << allowed;
            EXPECT_EQ(dxwin::no_font, dxwin::default_font_handle()) << "memory for " << allowed;
            EXPECT_EQ(0, windows_of_this_thread()) << "memory for " << allowed;
        });
    EXPECT_GT(needed, 0);
    EXPECT_NE(nullptr, dxwin::main_window());
    EXPECT_NE(dxwin::no_font, dxwin::default_font_handle());
    EXPECT_EQ(0, dxlib::EndLibrary());
}

TEST_F(out_of_memory, draw_gives_minus_one_until_memory_suffices_and_keeps_no_glyph_it_ran_out_for)
{
    dxlib::ChangeWindowMode(1);
    ASSERT_EQ(dxlib::start_succeeded, dxlib::InitLibrary());
    ASSERT_EQ(dxlib::setting_applied, dxlib::ChangeFontFace("DejaVu Sans Mono", 1));
    ASSERT_EQ(dxlib::setting_applied, dxlib::SetFontSize(24));
    // Edged, so that the outline is made as well.
    ASSERT_EQ(dxlib::setting_applied, dxlib::ChangeFontType(dxlib::font_type_edge));
    ASSERT_EQ(0, dxlib::SetDrawTarget(dxlib::back_buffer));
    const dxwin::surface& target = *dxwin::draw_target();
    const int white = dxlib::GetColorFromRgb(255, 255, 255);
    const int red = dxlib::GetColorFromRgb(255, 0, 0);
    const auto draw = [&] { return dxlib::DrawStringDefaultFont(10, 20, "Ag", white, red); };

    // The text with memory to spare.
    ASSERT_EQ(0, dxlib::ClearDrawTarget());
    ASSERT_EQ(0, draw());
    const std::vector<std::uint8_t> with_memory = target.pixels;
    ASSERT_TRUE(
        std::any_of(with_memory.begin(), with_memory.end(), [](std::uint8_t byte) { return byte != 0; }));

    // The same font made anew, with no glyph yet.
    ASSERT_EQ(dxlib::setting_applied, dxlib::SetFontSize(24));
    ASSERT_EQ(0, dxlib::ClearDrawTarget());
    const long needed = allocations_needed(
        draw, 0, [](int result, long allowed) { EXPECT_EQ(-1, result) << "memory for " << allowed; });
    EXPECT_GT(needed, 0);
    // What the attempts drew before memory ran out, the last one drew again, at the same place.
    EXPECT_TRUE(with_memory == target.pixels);
    // 'A' and 'g', each once: a glyph that memory ran out for was made again.
    EXPECT_EQ(2, dxwin::find_font(dxwin::default_font_handle())->glyphs().rasterisations());

    // The glyphs kept are whole.
    ASSERT_EQ(0, dxlib::ClearDrawTarget());
    ASSERT_EQ(0, draw());
    EXPECT_TRUE(with_memory == target.pixels);
}

TEST_F(out_of_memory, save_writes_no_file_and_keeps_the_old_one_until_memory_suffices)
{
    dxlib::ChangeWindowMode(1);
    ASSERT_EQ(dxlib::start_succeeded, dxlib::InitLibrary());
    ASSERT_EQ(0, dxlib::SetDrawTarget(dxlib::back_buffer));
    ASSERT_EQ(0, dxlib::ClearDrawTarget());
    const scratch_folder folder;
    const std::vector<unsigned char> old_picture(2000, 0x77);
    write_bytes(folder.path_of("sheet.bmp"), old_picture);
    const std::string name = folder.path_of("sheet.bmp");
    const auto save = [&] { return dxlib::SaveScreenAsBmp(0, 0, 640, 480, name.c_str()); };

    const long needed = allocations_needed(save, dxlib::save_succeeded, [&](int result, long allowed) {
        EXPECT_EQ(dxlib::save_failed, result) << "memory for " << allowed;
        EXPECT_EQ(old_picture, read_bytes(name)) << "memory for " << allowed;
        EXPECT_EQ((std::set<std::string>{"sheet.bmp"}), folder.names()) << "memory for " << allowed;
    });
    EXPECT_GT(needed, 0);
    EXPECT_EQ(54u + 1920 * 480, read_bytes(name).size());
    EXPECT_EQ((std::set<std::string>{"sheet.bmp"}), folder.names());
}

}  // namespace
