#pragma once
// The tool's frame of glyphs, laid out as it draws them, for tests and benchmarks of text drawing.
#include <string>
#include <vector>

namespace glyph_reference {

// A text and the top-left of its first cell.
struct placed_text {
    int x;
    int y;
    std::string text;
};

// The characters 33 to 125, one per square cell of the size, 512 / size of them a row.
inline std::vector<placed_text> glyph_grid(int size)
{
    std::vector<placed_text> texts;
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
