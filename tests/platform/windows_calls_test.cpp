/*
 * Checks that win::GetCurrentDirectoryA and win::SetCurrentDirectoryA act on the process's real
 * current directory. One case moves to the temp folder and back. The other checks that a missing
 * folder is refused and the directory stays as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/windows_calls.hpp"

namespace {

std::string current_directory()
{
    char buffer[MAX_PATH] = {};
    win::GetCurrentDirectoryA(sizeof buffer, buffer);
    return buffer;
}

TEST(windows_calls, current_directory_round_trip_reaches_windows)
{
    const std::string before = current_directory();
    char temp[MAX_PATH] = {};
    ASSERT_NE(0u, GetTempPathA(sizeof temp, temp));

    ASSERT_TRUE(win::SetCurrentDirectoryA(temp));
    std::string now = current_directory();
    std::string expected = temp;
    // GetTempPathA ends its path with a backslash, which the current directory of a non-root
    // folder lacks, so one is dropped before comparing.
    if (!expected.empty() && expected.back() == '\\') expected.pop_back();
    EXPECT_EQ(expected, now);

    // Restores the starting directory so that later cases in the same process start from it.
    ASSERT_TRUE(win::SetCurrentDirectoryA(before.c_str()));
    EXPECT_EQ(before, current_directory());
}

TEST(windows_calls, set_current_directory_refuses_a_missing_folder)
{
    const std::string before = current_directory();
    EXPECT_FALSE(win::SetCurrentDirectoryA("Z:\\no\\such\\folder\\here"));
    EXPECT_EQ(before, current_directory());
}

}  // namespace
