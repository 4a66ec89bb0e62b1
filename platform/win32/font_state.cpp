#include "platform/win32/font_state.hpp"

#include <map>

#include "platform/win32/backend.hpp"

namespace dxwin {
namespace {

struct font_table {
    std::map<int, std::unique_ptr<font_face>> fonts;
    int next_handle = 0;
    int default_handle = no_font;
    font_spec default_spec;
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
    table.default_spec = font_spec{};
}

}  // namespace

const font_spec& default_font_spec()
{
    return fonts().default_spec;
}

int default_font_handle()
{
    return fonts().default_handle;
}

bool remake_default_font(const font_spec& spec)
{
    std::unique_ptr<font_face> font = font_face::make(spec);
    if (!font) return false;
    font_table& table = fonts();
    table.fonts.erase(table.default_handle);
    table.default_handle = table.next_handle++;
    table.fonts.emplace(table.default_handle, std::move(font));
    table.default_spec = spec;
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
    remake_default_font(font_spec{});
}

void stop_fonts()
{
    release_every_font();
}

}  // namespace dxwin
