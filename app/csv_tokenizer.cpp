#include "app/csv_tokenizer.hpp"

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
        if (byte == '\0') break;
        if (!is_separator(byte)) {
            field += byte;
        } else if (!field.empty()) {
            output.push_back(field);
            field.clear();
        }
    }
    if (!field.empty()) output.push_back(field);
}
