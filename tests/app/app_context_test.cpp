/*
 * Checks app_context against the scripted fake. start records the window mode, the library start
 * and the back-buffer draw target in that order, and only an init result of -1 counts as failure.
 * end and destruction end a started library exactly once. save_screen asks for the screen size
 * before saving all of it and succeeds only on 0. key_down reads the shared input snapshot as of
 * its last update.
 */
#include "app/app_context.hpp"

#include <gtest/gtest.h>

#include "app/input_state.hpp"
#include "tests/app/run_support.hpp"

namespace {

using names = std::vector<std::string>;

TEST(app_context, start_asks_for_a_window_starts_and_draws_to_the_back_buffer)
{
    app_context context;
    ASSERT_TRUE(context.start());

    EXPECT_TRUE(context.library_started);
    EXPECT_FALSE(context.quit_requested);
    EXPECT_FALSE(context.screen_saved);
    EXPECT_EQ((names{"ChangeWindowMode 1", "InitLibrary", "SetDrawTarget -2"}), described_calls());
}

TEST(app_context, only_minus_one_is_a_failed_start)
{
    // Results 1 and -2 both count as started, so any value but -1 is success; each context is
    // destroyed at the end of its iteration.
    for (const int result : {-1, 1, -2}) {
        fake::scripted().init_library_result = result;
        app_context context;
        EXPECT_EQ(result != -1, context.start()) << result;
        EXPECT_EQ(result != -1, context.library_started) << result;
    }
    // The two started ones ended when their objects went; the failed one left nothing to end.
    EXPECT_EQ(2u, fake::calls_named("EndLibrary").size());
    // The failed start also stops before choosing the draw target, which is why this count is two
    // as well.
    EXPECT_EQ(2u, fake::calls_named("SetDrawTarget").size());
}

TEST(app_context, end_ends_a_started_library_once_and_clears_both_flags)
{
    app_context context;
    context.start();
    context.quit_requested = true;
    context.screen_saved = true;

    // The second end finds library_started already false and makes no further EndLibrary call.
    context.end();
    context.end();

    EXPECT_FALSE(context.library_started);
    EXPECT_FALSE(context.quit_requested);
    EXPECT_TRUE(context.screen_saved) << "a run writes its picture once";
    EXPECT_EQ(1u, fake::calls_named("EndLibrary").size());
}

TEST(app_context, end_without_a_started_library_changes_nothing)
{
    {
        app_context context;
        context.quit_requested = true;
        context.end();
        EXPECT_TRUE(context.quit_requested);
    }
    // The braces destroy the context before this check, so the destructor is silent too when
    // nothing was started.
    EXPECT_TRUE(fake::recorded().calls.empty());
}

TEST(app_context, start_ends_a_library_it_still_runs_first)
{
    app_context context;
    context.start();
    context.start();

    EXPECT_EQ((names{"ChangeWindowMode 1", "InitLibrary", "SetDrawTarget -2", "EndLibrary",
                     "ChangeWindowMode 1", "InitLibrary", "SetDrawTarget -2"}),
              described_calls());
}

TEST(app_context, save_screen_saves_the_whole_screen_and_is_true_only_for_zero)
{
    fake::scripted().screen_width = 320;
    fake::scripted().screen_height = 200;
    // Results are handed out one per save in order: 0 is the only success, so -1 and a positive 1
    // both fail.
    fake::scripted().save_results = {0, -1, 1};
    app_context context;

    EXPECT_TRUE(context.save_screen(qvutil::cstring_ref("a.bmp", -1)));
    EXPECT_FALSE(context.save_screen(qvutil::cstring_ref("b.bmp", 0)));
    EXPECT_FALSE(context.save_screen(qvutil::cstring_ref("c.bmp", 1)));

    EXPECT_EQ((names{"GetScreenSizeAndDepth", "SaveScreenAsBmp 0 0 320 200 [" + fake::hex("a.bmp") + "]",
                     "GetScreenSizeAndDepth", "SaveScreenAsBmp 0 0 320 200 [" + fake::hex("b.bmp") + "]",
                     "GetScreenSizeAndDepth", "SaveScreenAsBmp 0 0 320 200 [" + fake::hex("c.bmp") + "]"}),
              described_calls());
}

TEST(app_context, key_down_reads_the_last_refreshed_snapshot)
{
    // Each update consumes the next key list: the first puts keys 1 and 0xD0 down, the second puts
    // none down.
    fake::scripted().keys_down = {{1, 0xD0}, {}};
    app_context context;

    input_state_holder::instance().update();
    EXPECT_TRUE(context.key_down(1));
    EXPECT_TRUE(context.key_down(0xD0));
    EXPECT_FALSE(context.key_down(0x39));
    EXPECT_TRUE(context.key_down(1)) << "no refresh, no change";

    input_state_holder::instance().update();
    EXPECT_FALSE(context.key_down(1));
}

}  // namespace
