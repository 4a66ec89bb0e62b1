/*
 * Splits settings text into fields at commas and line feeds, keeping only non-empty ones, and
 * removes blank bytes from fields afterwards, erasing any field this leaves empty.
 */
#include "app/csv_tokenizer.hpp"

#include <algorithm>

namespace {

bool is_separator(char byte)
{
    return byte == ',' || byte == '\n';
}

}  // namespace

csv_tokenizer::csv_tokenizer(const char* text) : source_text(text) {}

void csv_tokenizer::tokenize(const std::string& text, token_list& output)
{
    std::string field;
    for (const char byte : text) {
        // A zero byte ends the text even inside a std::string, so no bytes after it are read.
        if (byte == '\0') break;
        if (!is_separator(byte)) {
            field += byte;
        } else if (!field.empty()) {
            output.push_back(field);
            field.clear();
        }
    }
    // A last field with no separator after it is still kept.
    if (!field.empty()) output.push_back(field);
}

int is_strip_char(unsigned char byte)
{
    switch (byte) {
        case 0x00:
        case 0x09:
        case 0x0A:
        case 0x0D:
        case 0x20:
            return 1;
        default:
            return 0;
    }
}

void strip_tokens(token_list& tokens)
{
    auto field = tokens.begin();
    while (field != tokens.end()) {
        field->erase(
            std::remove_if(field->begin(), field->end(),
                           [](char byte) { return is_strip_char(static_cast<unsigned char>(byte)) == 1; }),
            field->end());
        if (field->empty()) {
            field = tokens.erase(field);
        } else {
            ++field;
        }
    }
}
