#pragma once
// Makes the first four settings fields the library's default font.
#include <optional>

#include "app/csv_tokenizer.hpp"

// Applies face name, size, thickness and type in that order, each only after the one before was
// accepted. Gives the size (the side of a grid cell) when all four were applied; when one is
// refused its message has been shown and nothing after it was applied. Needs four fields.
std::optional<int> set_up_font(const token_list& tokens);
