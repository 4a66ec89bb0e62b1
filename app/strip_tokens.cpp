/*
 * Removes blank bytes (NUL, tab, line feed, carriage return and space) from each field in place,
 * and erases fields left empty while keeping the order of the rest.
 */
#include "app/strip_tokens.hpp"

#include <algorithm>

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
            // Erasing gives back the following field, so none is skipped after a removal.
            field = tokens.erase(field);
        } else {
            ++field;
        }
    }
}
