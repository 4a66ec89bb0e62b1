/*
 * Checks message_printf's message box: the formatted text, the "Message" caption, MB_OK alone with
 * no owner window, and a cap of 1023 bytes on the text.
 */
#include "app/message_printf.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/app/run_support.hpp"

namespace {

TEST(message_printf, shows_the_formatted_text_in_an_ownerless_message_box_with_ok)
{
    // The expected hex traces this call: the two argument bytes unchanged, then the space, the 5
    // and one percent sign made from %%.
    message_printf("%s %d%%", "\x83\x65", 5);

    ASSERT_EQ(1u, fake::recorded().boxes.size());
    const fake::message_box_record& box = fake::recorded().boxes[0];
    EXPECT_EQ("83 65 20 35 25", fake::hex(box.text));
    EXPECT_EQ("4d 65 73 73 61 67 65", fake::hex(box.caption));  // "Message"
    EXPECT_EQ(static_cast<UINT>(MB_OK), box.type);
    EXPECT_EQ(nullptr, box.owner);
}

// Each length is checked: 1023 bytes fit whole, and 1025 bytes are cut back to the same 1023. 1022
// plus a two-byte pair makes 1024, so the cut keeps only the first byte of the pair.
TEST(message_printf, shows_at_most_1023_bytes)
{
    const std::string fits(1023, 'a');
    message_printf("%s", fits.c_str());
    message_printf("%s", (fits + "bc").c_str());
    // The cut may fall inside a two-byte character.
    message_printf("%s", (std::string(1022, 'a') + "\x83\x65").c_str());

    ASSERT_EQ(3u, fake::recorded().boxes.size());
    EXPECT_EQ(fits, fake::recorded().boxes[0].text);
    EXPECT_EQ(fits, fake::recorded().boxes[1].text);
    EXPECT_EQ(std::string(1022, 'a') + "\x83", fake::recorded().boxes[2].text);
}

}  // namespace
