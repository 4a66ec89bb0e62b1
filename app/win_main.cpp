// The whole run: settings file, fields, picture name, library start, font, frame loop.
#include <windows.h>

#include <exception>

#include "app/app_context.hpp"
#include "app/ask_file_name.hpp"
#include "app/csv_tokenizer.hpp"
#include "app/font_setup.hpp"
#include "app/frame_loop.hpp"
#include "app/message_printf.hpp"
#include "app/settings_read.hpp"
#include "platform/windows_calls.hpp"

namespace {

// Far more than a dialog may write (file_name_limit): whatever name it leaves is followed by zeros
// to the end of the buffer.
constexpr std::size_t name_buffer_size = 1284;
constexpr std::size_t settings_fields = 4;  // face name, size, thickness, type

// Pairs of display text and pattern, each zero-terminated, closed by an empty text.
constexpr char settings_filter[] = "csv(*.csv)\0*.csv\0All files(*.*)\0*.*\0";
constexpr char picture_filter[] = "bmp(*.bmp)\0*.bmp\0";
constexpr DWORD settings_dialog_flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
constexpr DWORD picture_dialog_flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;

bool blanks_to_be_removed()
{
    return win::MessageBoxA(nullptr, "スペースを取り除きますか？", "message", MB_YESNO) == IDYES;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    app_context context;
    try {
        char settings_name[name_buffer_size] = {};
        char picture_name[name_buffer_size] = {};
        if (!ask_file_name(settings_name, settings_filter, "設定ファイルを選択してください。",
                           settings_dialog_flags)) {
            return -1;
        }

        qvutil::file_operator settings_file;
        char settings_text[settings_buffer_size];
        read_settings(settings_file, settings_name, settings_text);
        csv_tokenizer tokenizer(settings_text);
        csv_tokenizer::tokenize(tokenizer.source_text, tokenizer.tokens);

        if (tokenizer.tokens.size() < settings_fields) return -1;
        if (blanks_to_be_removed()) strip_tokens(tokenizer.tokens);

        if (!ask_file_name(picture_name, picture_filter, "保存するファイル名を!!!", picture_dialog_flags)) {
            return -1;
        }
        // The blank removal may have left too few fields for the font; end as if there had been
        // too few from the start.
        if (tokenizer.tokens.size() < settings_fields) return -1;

        if (!context.start()) return -1;
        const int white = white_colour_value();
        if (const auto cell_size = set_up_font(tokenizer.tokens)) {
            run_frame_loop(context, picture_name, *cell_size, white);
        }
        // The library goes before the settings objects, so the settings file is closed last.
        context.end();
        return 0;
    } catch (const std::exception& error) {
        context.end();
        message_printf("%s", error.what());
        return -1;
    }
}
