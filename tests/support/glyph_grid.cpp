/*
 * Places the characters 33 to 125 left to right in square cells of `size`, starting a new row once
 * per_row cells are used.
 */
#include "tests/support/glyph_grid.hpp"

namespace glyph_reference {

std::vector<placed_text> glyph_grid(int size)
{
    std::vector<placed_text> texts;
    // For example, size 32 gives 16 cells a row, so the 93 characters take six rows and the last
    // row starts at y 160.
    const int per_row = 512 / size;
    int column = 0;
    int y = 0;
    for (int code = 33; code <= 125; ++code) {
        if (column >= per_row) {
            column = 0;
            y += size;
        }
        texts.push_back({column * size, y, std::string(1, static_cast<char>(code))});
        ++column;
    }
    return texts;
}

}  // namespace glyph_reference
