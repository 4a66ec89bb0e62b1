#pragma once
// Splits the settings text into its non-empty fields.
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
