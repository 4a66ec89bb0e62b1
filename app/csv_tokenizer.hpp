#pragma once
// The settings fields: the settings text split into its non-empty fields, and the optional blank
// removal the user is offered afterwards.
#include <deque>
#include <string>

using token_list = std::deque<std::string>;

class csv_tokenizer {
public:
    token_list tokens;
    std::string source_text;

    // Keeps the text up to its first zero byte; `tokens` starts empty.
    explicit csv_tokenizer(const char* text);
    virtual ~csv_tokenizer() = default;

    // Appends the non-empty fields of `text` (separated by "," and line feeds, ending at the first
    // zero byte) behind whatever `output` already holds. No quoting, escaping or trimming.
    static void tokenize(const std::string& text, token_list& output);
};

// 1 for NUL, tab, line feed, carriage return and space; 0 for every other byte.
int is_strip_char(unsigned char byte);

// Removes every blank byte from every field and drops the fields left empty, keeping the order.
void strip_tokens(token_list& tokens);
