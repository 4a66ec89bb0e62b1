/*
 * Checks that, with the library never started, every input query reads nothing: an all-zero key
 * table, no joypads, zero bits and a centred stick for each identifier, and the mouse at 0, 0 with
 * no buttons.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/dxlib.hpp"

namespace {

TEST(input_without_library, every_query_reads_nothing)
{
    std::array<unsigned char, dxlib::key_table_size> keys;
    // 0xAA makes any entry the query leaves unwritten fail rather than pass as zero.
    keys.fill(0xAA);
    dxlib::GetKeyStateTable(keys.data());
    for (std::size_t code = 0; code < keys.size(); ++code) EXPECT_EQ(0, keys[code]) << "entry " << code;

    EXPECT_EQ(0, dxlib::GetJoypadCount());
    for (const int pad_id : {0x1001, 0x1000, 1, 9, 16}) {
        EXPECT_EQ(0, dxlib::GetPadInputBits(pad_id)) << "identifier " << pad_id;
        int x = 77;
        int y = 77;
        dxlib::GetPadAnalogInput(&x, &y, pad_id);
        EXPECT_EQ(0, x) << "identifier " << pad_id;
        EXPECT_EQ(0, y) << "identifier " << pad_id;
    }

    int x = 77;
    int y = 77;
    dxlib::GetMousePosition(&x, &y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
    EXPECT_EQ(0, dxlib::GetMouseButtons());
}

}  // namespace
