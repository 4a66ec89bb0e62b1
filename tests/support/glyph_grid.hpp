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
std::vector<placed_text> glyph_grid(int size);

}  // namespace glyph_reference
