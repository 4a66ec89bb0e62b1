/*
 * Caches a font's glyphs by character code and rendering. A failed rasterisation is kept as an
 * empty entry, so GDI is asked only once. advance reuses a cached glyph's advance when there is
 * one, and otherwise uses a separate table filled by a metrics-only call.
 */
#include "platform/win32/glyph_cache.hpp"

namespace dxwin {
namespace {

std::uint32_t key_of(unsigned code, glyph_rendering rendering)
{
    // The rendering is the low bit and the code sits above it. For example, code 0x8140 grey gives
    // 0x10281.
    return (static_cast<std::uint32_t>(code) << 1) | (rendering == glyph_rendering::grey ? 1u : 0u);
}

}  // namespace

cached_glyph* glyph_cache::find_or_rasterise(HDC dc, unsigned code, glyph_rendering rendering, int ascent)
{
    const std::uint32_t key = key_of(code, rendering);
    auto found = glyphs_.find(key);
    if (found == glyphs_.end()) {
        ++rasterisations_;
        std::optional<cached_glyph> entry;
        if (auto glyph = rasterise_glyph(dc, code, rendering, ascent))
            entry = cached_glyph{std::move(*glyph), {}};
        found = glyphs_.emplace(key, std::move(entry)).first;
    }
    // Points into the map's value; unordered_map keeps element addresses across later insertions.
    return found->second ? &*found->second : nullptr;
}

int glyph_cache::advance(HDC dc, unsigned code)
{
    for (auto rendering : {glyph_rendering::solid, glyph_rendering::grey}) {
        const auto found = glyphs_.find(key_of(code, rendering));
        if (found != glyphs_.end() && found->second) return found->second->glyph.advance;
    }
    auto found = advances_.find(code);
    // A failed lookup is stored as 0, so it is also asked only once.
    if (found == advances_.end()) found = advances_.emplace(code, glyph_advance(dc, code).value_or(0)).first;
    return found->second;
}

}  // namespace dxwin
