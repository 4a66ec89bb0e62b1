/*
 * Keeps one table, built on first use, mapping int handles to owned font_face objects. Remaking
 * the default font gives it a new handle and drops the old one. start_fonts clears the table and
 * makes a default from font_values{}, and stop_fonts clears it.
 */
#include "platform/win32/font_state.hpp"

#include <map>

#include "platform/win32/backend.hpp"

namespace dxwin {
namespace {

struct font_table {
    std::map<int, std::unique_ptr<font_face>> fonts;
    // next_handle only grows, and clearing never resets it, so the handle of a replaced font
    // afterwards finds nothing rather than another font.
    int next_handle = 0;
    int default_handle = no_font;
    font_values default_values;
};

font_table& fonts()
{
    static font_table table;
    return table;
}

void release_every_font()
{
    font_table& table = fonts();
    table.fonts.clear();
    table.default_handle = no_font;
    table.default_values = font_values{};
}

}  // namespace

const font_values& default_font_values()
{
    return fonts().default_values;
}

int default_font_handle()
{
    return fonts().default_handle;
}

bool remake_default_font(const font_values& values)
{
    // The new font is made before the table is touched, so failure changes nothing.
    std::unique_ptr<font_face> font = font_face::make(values);
    if (!font) return false;
    font_table& table = fonts();
    // When there is no default yet, this erases no_font, which is absent, so nothing happens.
    table.fonts.erase(table.default_handle);
    table.default_handle = table.next_handle++;
    table.fonts.emplace(table.default_handle, std::move(font));
    table.default_values = values;
    return true;
}

font_face* find_font(int handle)
{
    font_table& table = fonts();
    const auto found = table.fonts.find(handle);
    return found == table.fonts.end() ? nullptr : found->second.get();
}

void start_fonts()
{
    release_every_font();
    // A failure here is not reported: default_handle stays no_font, while default_values are
    // already font_values{}.
    remake_default_font(font_values{});
}

void stop_fonts()
{
    release_every_font();
}

}  // namespace dxwin
