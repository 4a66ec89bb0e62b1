/*
 * Turns glyph coverage into surface pixels without GDI. A glyph_bitmap holds its levels and the
 * covered runs of each row, and outline_of derives an edge bitmap from it. place clips a bitmap
 * against the surface once per glyph, and for_each_visible_run walks only the visible part of each
 * run. draw_solid and draw_blended then write the pixels straight into the surface's rows of
 * bytes, in the surface's pixel layout.
 */
#include "platform/win32/glyph_compositing.hpp"

#include <algorithm>
#include <utility>

namespace dxwin {
namespace {

// Coordinates outside the bitmap read as uncovered, so callers may ask about the one-pixel border
// around it.
bool covered(const glyph_bitmap& glyph, int column, int row)
{
    return column >= 0 && row >= 0 && column < glyph.width() && row < glyph.height() &&
           glyph.at(column, row) != 0;
}

// Looks at the 3 by 3 block including the pixel itself; outline_of excludes covered pixels
// separately.
bool next_to_covered(const glyph_bitmap& glyph, int column, int row)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (covered(glyph, column + dx, row + dy)) return true;
        }
    }
    return false;
}

}  // namespace

glyph_bitmap::glyph_bitmap(int left, int top, int width, int height, std::vector<std::uint8_t> coverage)
    : left_(left), top_(top), width_(width), height_(height), coverage_(std::move(coverage))
{
    // Makes the buffer exactly width times height, so that at() and row_levels() never index past
    // it, whatever the caller passed.
    coverage_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int row = 0; row < height_; ++row) {
        const std::uint8_t* levels = row_levels(row);
        int column = 0;
        // Each pass skips zero levels and then gathers nonzero ones. For example, levels 0 5 16 0
        // 9 give runs [1,3) and [4,5). Rows with no coverage add no run.
        while (column < width_) {
            while (column < width_ && levels[column] == 0) ++column;
            const int first = column;
            while (column < width_ && levels[column] != 0) ++column;
            if (column > first) runs_.push_back({row, first, column});
        }
    }
}

glyph_bitmap outline_of(const glyph_bitmap& glyph)
{
    // An empty glyph gives an empty outline rather than a 2 by 2 bitmap.
    if (glyph.width() == 0 || glyph.height() == 0) return glyph_bitmap{};
    const int width = glyph.width() + 2;
    const int height = glyph.height() + 2;
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Outline coordinates are glyph coordinates shifted by one.
            const int glyph_column = column - 1;
            const int glyph_row = row - 1;
            if (!covered(glyph, glyph_column, glyph_row) && next_to_covered(glyph, glyph_column, glyph_row)) {
                coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(column)] = full_coverage;
            }
        }
    }
    // Shifting left and top by one keeps the outline aligned with the glyph when both are drawn at
    // the same cell position.
    return glyph_bitmap(glyph.left() - 1, glyph.top() - 1, width, height, std::move(coverage));
}

// --- onto a surface ---

namespace {

// Where the glyph's bitmap lies on the surface, and the part of it that is on the surface.
struct placement {
    // Held in long long because the cell position plus the glyph's offset can fall outside int.
    long long origin_x = 0;  // of the bitmap's first column on the surface
    long long origin_y = 0;
    // first to end, end exclusive, are the bitmap's own columns and rows that land on the surface.
    int first_column = 0;
    int end_column = 0;
    int first_row = 0;
    int end_row = 0;

    // True when the glyph lies wholly off the surface, which happens when a clamp collapses a
    // range to nothing.
    bool empty() const { return first_column >= end_column || first_row >= end_row; }
};

placement place(const surface& target, int x, int y, const glyph_bitmap& glyph)
{
    placement at;
    at.origin_x = static_cast<long long>(x) + glyph.left();
    at.origin_y = static_cast<long long>(y) + glyph.top();
    // For example, on a surface 100 wide with x -3, left 1 and width 10: origin_x is -2,
    // first_column is 2 and end_column is clamp(102) = 10. Columns 2 to 9 land on surface x 0 to
    // 7. With x 95 instead, origin_x is 96 and end_column is 4.
    at.first_column = static_cast<int>(std::clamp<long long>(-at.origin_x, 0, glyph.width()));
    at.end_column = static_cast<int>(std::clamp<long long>(target.width - at.origin_x, 0, glyph.width()));
    at.first_row = static_cast<int>(std::clamp<long long>(-at.origin_y, 0, glyph.height()));
    at.end_row = static_cast<int>(std::clamp<long long>(target.height - at.origin_y, 0, glyph.height()));
    return at;
}

// Pixels are stored little-endian in rows of `pitch` bytes; writing them here rather than through
// the surface's per-pixel calls keeps a frame of glyphs cheaper than GDI's own text output.
struct pixel_rows {
    std::uint8_t* first;
    std::size_t pitch;
    int bytes_per_pixel;

    explicit pixel_rows(surface& target)
        : first(target.pixels.data()),
          pitch(static_cast<std::size_t>(target.pitch)),
          bytes_per_pixel(bits_per_pixel(target.layout) / 8)
    {
    }

    // Callers pass only coordinates that place has clipped onto the surface. Rows step by pitch
    // and columns by the pixel's byte count.
    std::uint8_t* at(long long x, long long y) const
    {
        return first + static_cast<std::size_t>(y) * pitch +
               static_cast<std::size_t>(x) * static_cast<std::size_t>(bytes_per_pixel);
    }

    // Writes the low bytes of value, least significant first. Four-byte pixels take all four
    // bytes, two-byte pixels take two, and any other size takes only the lowest byte.
    void put(std::uint8_t* pixel, std::uint32_t value) const
    {
        switch (bytes_per_pixel) {
            case 4:
                pixel[3] = static_cast<std::uint8_t>(value >> 24);
                pixel[2] = static_cast<std::uint8_t>(value >> 16);
                [[fallthrough]];
            case 2:
                pixel[1] = static_cast<std::uint8_t>(value >> 8);
                [[fallthrough]];
            default:
                pixel[0] = static_cast<std::uint8_t>(value);
        }
    }

    std::uint32_t get(const std::uint8_t* pixel) const
    {
        std::uint32_t value = 0;
        // Reads the highest byte first, so that pixel[0] ends up as the low byte; this undoes put
        // for two- and four-byte pixels.
        for (int byte = bytes_per_pixel - 1; byte >= 0; --byte) value = (value << 8) | pixel[byte];
        return value;
    }
};

// Calls draw(run's first pixel, first column, end column) for the visible part of every run.
template <typename Draw>
void for_each_visible_run(surface& target, int x, int y, const glyph_bitmap& glyph, Draw draw)
{
    // Clipping is worked out once per glyph; each run then needs only an intersection with it.
    const placement at = place(target, x, y, glyph);
    if (at.empty()) return;
    const pixel_rows rows(target);
    for (const coverage_run& run : glyph.runs()) {
        // Runs in rows off the surface are skipped whole.
        if (run.row < at.first_row || run.row >= at.end_row) continue;
        const int first = std::max(run.first_column, at.first_column);
        const int end = std::min(run.end_column, at.end_column);
        if (first >= end) continue;
        // Passes the first visible pixel and the run's full row of levels, which the callback
        // indexes by bitmap column from first to end.
        draw(rows, rows.at(at.origin_x + first, at.origin_y + run.row), glyph.row_levels(run.row), first,
             end);
    }
}

std::uint8_t blend_channel(std::uint8_t over, std::uint8_t under, int level)
{
    // A weighted average by level out of 16, truncated. For example, over 255, under 0 and level 8
    // give 2040 / 16 = 127.
    return static_cast<std::uint8_t>((over * level + under * (full_coverage - level)) / full_coverage);
}

rgb blend(rgb over, rgb under, int level)
{
    return {blend_channel(over.red, under.red, level), blend_channel(over.green, under.green, level),
            blend_channel(over.blue, under.blue, level)};
}

}  // namespace

void draw_solid(surface& target, int x, int y, const glyph_bitmap& glyph, std::uint32_t pixel)
{
    for_each_visible_run(
        target, x, y, glyph,
        [pixel](const pixel_rows& rows, std::uint8_t* out, const std::uint8_t*, int first, int end) {
            // Levels are ignored; every pixel of a run gets the same value.
            for (int column = first; column < end; ++column, out += rows.bytes_per_pixel) {
                rows.put(out, pixel);
            }
        });
}

void draw_blended(surface& target, int x, int y, const glyph_bitmap& glyph, std::uint32_t pixel)
{
    // A palette index cannot be mixed, so the glyph is drawn solid instead.
    if (target.layout == pixel_layout::palette8) {
        draw_solid(target, x, y, glyph, pixel);
        return;
    }
    const pixel_layout layout = target.layout;
    // The colour is decoded once per glyph, not once per pixel.
    const rgb colour = decode_colour(layout, pixel);
    for_each_visible_run(
        target, x, y, glyph,
        [&](const pixel_rows& rows, std::uint8_t* out, const std::uint8_t* levels, int first, int end) {
            for (int column = first; column < end; ++column, out += rows.bytes_per_pixel) {
                const int level = levels[column];
                // Full coverage takes the pixel value unchanged, with no rounding through blend.
                // Runs hold only nonzero levels, so the blend branches see levels 1 to 15.
                if (level >= full_coverage) {
                    rows.put(out, pixel);
                } else if (layout == pixel_layout::xrgb8888) {
                    // Blue, green, red in memory order: blended in place.
                    out[0] = blend_channel(colour.blue, out[0], level);
                    out[1] = blend_channel(colour.green, out[1], level);
                    out[2] = blend_channel(colour.red, out[2], level);
                    // The fourth byte is set to 0 rather than blended.
                    out[3] = 0;
                } else {
                    // Other layouts go through decode, blend and encode for each pixel.
                    const rgb under = decode_colour(layout, rows.get(out));
                    rows.put(out, encode_colour(layout, blend(colour, under, level)));
                }
            }
        });
}

}  // namespace dxwin
