#pragma once
// The optional blank removal the user is offered after the settings have been split.
#include "app/csv_tokenizer.hpp"

// 1 for NUL, tab, line feed, carriage return and space; 0 for every other byte.
int is_strip_char(unsigned char byte);

// Removes every blank byte from every field and drops the fields left empty, keeping the order.
void strip_tokens(token_list& tokens);
