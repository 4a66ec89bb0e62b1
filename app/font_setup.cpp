#include "app/font_setup.hpp"

#include <cstdlib>

#include "app/message_printf.hpp"
#include "platform/dxlib.hpp"

namespace {

int field_value(const std::string& field)
{
    return std::atoi(field.c_str());
}

bool face_applied(const std::string& face_name)
{
    if (dxlib::ChangeFontFace(face_name.c_str(), dxlib::charset_shift_jis) != dxlib::setting_refused)
        return true;
    message_printf("%s フォントを設定できませんでした。", face_name.c_str());
    return false;
}

// A size of 0 cannot lay out a grid (the glyphs per row are 512 divided by the size), so it is
// refused here like a size the library refuses.
bool size_applied(int size)
{
    if (size != 0 && dxlib::SetFontSize(size) == dxlib::setting_applied) return true;
    message_printf("SetFontSizeが失敗");
    return false;
}

bool thickness_applied(int thickness)
{
    if (dxlib::SetFontThickness(thickness) == dxlib::setting_applied) return true;
    message_printf("SetFontThickness失敗");
    return false;
}

bool type_applied(int type)
{
    if (dxlib::ChangeFontType(type) == dxlib::setting_applied) return true;
    message_printf("ChangeFontType失敗");
    return false;
}

}  // namespace

std::optional<int> set_up_font(const token_list& tokens)
{
    auto field = tokens.begin();
    if (!face_applied(*field)) return std::nullopt;
    const int size = field_value(*++field);
    if (!size_applied(size)) return std::nullopt;
    if (!thickness_applied(field_value(*++field))) return std::nullopt;
    if (!type_applied(field_value(*++field))) return std::nullopt;
    return size;
}
