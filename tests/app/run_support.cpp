/*
 * Drives the tool's WinMain against the scripted platform and turns the fake's call record into
 * names and lines the run tests compare. Settings and picture files are real files in a scratch
 * folder, so deleted() doubles as proof that the run closed them.
 */
#include "tests/app/run_support.hpp"

#include <windows.h>

int run_tool()
{
    // A writable array, because WinMain takes a non-const command line. Its contents exist only so
    // that a run reading them would show it.
    char command_line[] = "ignored.csv --size 99";
    return WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOWNORMAL);
}

std::string current_directory()
{
    char buffer[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, buffer);
    return buffer;
}

bool deleted(const std::string& path)
{
    return DeleteFileA(path.c_str()) != FALSE;
}

void script_run_to_frame_loop(const scratch_folder& folder, const std::string& text)
{
    fake::script& script = fake::scripted();
    script.dialogs.push_back(fake::choose(folder.write("settings.csv", text)));
    script.dialogs.push_back(fake::choose(folder.path_of("sheet.bmp")));
    // IDNO answers the blank question, so the fields reach the font unchanged.
    script.message_box_answers.push_back(IDNO);
}

std::string describe(const fake::call& call)
{
    std::string line = call.name;
    for (const long long number : call.numbers) line += " " + std::to_string(number);
    if (!call.text.empty()) line += " [" + fake::hex(call.text) + "]";
    return line;
}

// Runs of draws are collapsed. For the calls A, Draw, Draw, Draw, B the lines are "A",
// "DrawStringDefaultFont x3", "B". flush_draws runs before every other call and once at the end,
// so a trailing run is not lost.
std::vector<std::string> described_calls()
{
    std::vector<std::string> lines;
    int draws = 0;
    const auto flush_draws = [&] {
        if (draws > 0) lines.push_back("DrawStringDefaultFont x" + std::to_string(draws));
        draws = 0;
    };
    for (const fake::call& call : fake::recorded().calls) {
        if (call.name == "DrawStringDefaultFont") {
            ++draws;
            continue;
        }
        flush_draws();
        lines.push_back(describe(call));
    }
    flush_draws();
    return lines;
}

// Only the first match counts. For {X, MessageBoxA, Y, Z} the result is {Y, Z}, and with no match
// the whole list comes back.
std::vector<std::string> names_after(const std::string& name)
{
    const std::vector<std::string> names = fake::call_names();
    auto first = names.begin();
    while (first != names.end() && *first != name) ++first;
    if (first == names.end()) return names;
    return {first + 1, names.end()};
}

namespace text_bytes {
// "設定ファイルを選択してください。"
const char* const settings_title =
    "90 dd 92 e8 83 74 83 40 83 43 83 8b 82 f0 91 49 91 f0 82 b5 82 c4 82 ad 82 be 82 b3 82 a2 81 42";
// "保存するファイル名を!!!"
const char* const picture_title = "95 db 91 b6 82 b7 82 e9 83 74 83 40 83 43 83 8b 96 bc 82 f0 21 21 21";
// "スペースを取り除きますか？"
const char* const blank_question =
    "83 58 83 79 81 5b 83 58 82 f0 8e e6 82 e8 8f 9c 82 ab 82 dc 82 b7 82 a9 81 48";
// "なんか上手く保存できなかったけど、もう一回TRY?"
const char* const retry_question =
    "82 c8 82 f1 82 a9 8f e3 8e e8 82 ad 95 db 91 b6 82 c5 82 ab 82 c8 82 a9 82 c1 82 bd 82 af 82 c7 81 41 "
    "82 e0 82 a4 88 ea 89 f1 54 52 59 3f";
}  // namespace text_bytes
