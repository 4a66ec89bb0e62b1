// Runs `action` and checks that it raises exactly `Expected` (not a type derived from it) with `text`.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <typeinfo>

template <typename Expected, typename Action>
void expect_exception(Action action, const std::string& text)
{
    try {
        action();
        ADD_FAILURE() << "nothing was raised, expected " << typeid(Expected).name();
    } catch (const std::exception& raised) {
        EXPECT_EQ(typeid(raised), typeid(Expected)) << "raised " << typeid(raised).name();
        EXPECT_EQ(std::string(raised.what()), text);
    }
}
