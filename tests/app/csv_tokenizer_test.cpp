/*
 * Checks csv_tokenizer and strip_tokens. tokenize splits at commas and line feeds only, stops at
 * the first zero byte, drops empty fields and appends the rest to the given list, keeping carriage
 * returns, blanks, quotes and multibyte bytes as they are. strip_tokens then deletes every byte
 * that is_strip_char reports from inside each field and removes the fields this leaves empty.
 */
#include "app/csv_tokenizer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;  // texts with zero bytes inside

struct tokenize_case {
    const char* label;
    std::string text;
    token_list fields;
};

class tokenize_cases : public testing::TestWithParam<tokenize_case> {};

TEST_P(tokenize_cases, appends_the_non_empty_fields_in_file_order)
{
    token_list fields;
    // tokenize is static and writes into a list the caller owns.
    csv_tokenizer::tokenize(GetParam().text, fields);
    EXPECT_EQ(GetParam().fields, fields);
}

// "16\r" keeps its carriage return because only commas and line feeds separate fields. The
// zero-byte text needs the s suffix so that the bytes after the zero are really there for the
// tokenizer to ignore.
INSTANTIATE_TEST_SUITE_P(
    csv_tokenizer, tokenize_cases,
    testing::Values(tokenize_case{"empty_field_between", "a,,b", {"a", "b"}},
                    tokenize_case{"line_feed_after_the_last", "face,16,4,0\n", {"face", "16", "4", "0"}},
                    tokenize_case{"carriage_return_stays", "face,16\r\n4,0", {"face", "16\r", "4", "0"}},
                    tokenize_case{"zero_byte_ends_the_text", "a,b\0c,d"s, {"a", "b"}},
                    tokenize_case{"empty_text", "", {}}, tokenize_case{"separators_alone", ",\n,\n", {}},
                    tokenize_case{"blanks_stay", " face , 16", {" face ", " 16"}},
                    tokenize_case{"quotes_stay", "\"ab cd\",16", {"\"ab cd\"", "16"}},
                    tokenize_case{"shift_jis_face",
                                  "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e,9",
                                  {"\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e", "9"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(csv_tokenizer, tokenize_appends_behind_what_the_list_holds)
{
    token_list fields{"x"};
    csv_tokenizer::tokenize("a,b", fields);
    EXPECT_EQ((token_list{"x", "a", "b"}), fields);
}

TEST(csv_tokenizer, keeps_the_text_up_to_its_first_zero_byte_and_starts_with_no_fields)
{
    // The array holds bytes past the zero; the constructor keeps only the part before it and
    // tokenizes nothing yet.
    const char text[] = "face,16\0hidden";
    const csv_tokenizer tokenizer(text);
    EXPECT_EQ("face,16", tokenizer.source_text);
    EXPECT_TRUE(tokenizer.tokens.empty());
}

struct strip_case {
    const char* label;
    token_list before;
    token_list after;
};

class strip_cases : public testing::TestWithParam<strip_case> {};

TEST_P(strip_cases, removes_blank_bytes_and_drops_emptied_fields)
{
    token_list fields = GetParam().before;
    strip_tokens(fields);
    EXPECT_EQ(GetParam().after, fields);
}

// Blanks go from anywhere in a field, so "a  b" becomes "ab". The emptied fields at first, second,
// fourth, last and adjacent places show that erasing one field never skips the field after it.
// 0x81 0x40 stays because neither byte is blank on its own.
INSTANTIATE_TEST_SUITE_P(
    strip_tokens, strip_cases,
    testing::Values(
        strip_case{"blanks_around_each_field", {" face", " 16", "\t4", "0\r"}, {"face", "16", "4", "0"}},
        strip_case{"blank_inside", {"ab cd"}, {"abcd"}}, strip_case{"two_blanks_inside", {"a  b"}, {"ab"}},
        strip_case{"trailing_blanks", {"a   "}, {"a"}},
        strip_case{"emptied_between_and_last", {"a", " ", "b", "c", " "}, {"a", "b", "c"}},
        strip_case{"two_emptied_in_a_row", {"a", " ", "\t", "b"}, {"a", "b"}},
        strip_case{"emptied_first", {" ", "b ", "c", "d"}, {"b", "c", "d"}},
        strip_case{"emptied_fourth", {"a", "b", "c", " ", "e ", "f"}, {"a", "b", "c", "e", "f"}},
        strip_case{"only_field_emptied", {"   "}, {}},
        strip_case{"shift_jis_ideographic_space_stays", {"\x81\x40x"}, {"\x81\x40x"}},
        strip_case{"emptied_second_of_four", {"face", " ", "16", "4"}, {"face", "16", "4"}},
        strip_case{"zero_byte_removed", {"a\0b"s}, {"ab"}},
        strip_case{"vertical_tab_and_form_feed_stay", {"\v\f"}, {"\v\f"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(is_strip_char, is_one_for_the_five_blank_bytes_only)
{
    // Walks all 256 byte values, so any blank byte added or lost fails here; 0x0B and 0x0C are not
    // blank.
    for (int byte = 0; byte < 256; ++byte) {
        const bool blank = byte == 0x00 || byte == 0x09 || byte == 0x0A || byte == 0x0D || byte == 0x20;
        EXPECT_EQ(blank ? 1 : 0, is_strip_char(static_cast<unsigned char>(byte))) << "byte " << byte;
    }
}

}  // namespace
