// The Windows calls of the run, scripted. The current directory ones reach Windows itself.
#include <cstring>

#include "platform/windows_calls.hpp"
#include "tests/fake_platform/fake_state.hpp"

namespace {

// Copies the filter list up to and including the first pair of zero bytes: for "A\0*.a\0\0" the
// scan stops with end at index 5 and returns all 7 bytes. A null list gives an empty string.
std::string filter_list_bytes(const char* filters)
{
    if (filters == nullptr) return {};
    const char* end = filters;
    while (end[0] != '\0' || end[1] != '\0') ++end;
    return std::string(filters, end + 2);
}

// A std::string cannot be built from a null pointer, so an absent text is recorded as empty.
std::string text_or_empty(const char* text)
{
    return text == nullptr ? std::string() : std::string(text);
}

}  // namespace

namespace win {

BOOL GetOpenFileNameA(OPENFILENAMEA* record)
{
    // Recorded before any answer is given, so a cancelled dialog still shows what the tool passed
    // in.
    fake::mutable_record().dialogs.push_back({*record, filter_list_bytes(record->lpstrFilter),
                                              text_or_empty(record->lpstrTitle),
                                              text_or_empty(record->lpstrFile)});
    fake::add_call("GetOpenFileNameA", {}, text_or_empty(record->lpstrTitle));

    auto& answers = fake::scripted().dialogs;
    // Answers are taken in script order; once none are left, the user cancels without browsing.
    const fake::dialog_answer answer = answers.empty() ? fake::cancel() : answers.front();
    if (!answers.empty()) answers.pop_front();

    // The move happens before the cancel check, so even a cancelled dialog changes the real
    // current directory.
    if (!answer.browse_to.empty()) ::SetCurrentDirectoryA(answer.browse_to.c_str());
    if (!answer.file_name) return FALSE;
    // Like the real dialog: a name that does not fit the buffer is no answer.
    if (answer.file_name->size() >= record->nMaxFile) return FALSE;
    // Size plus one also copies the closing zero; with nMaxFile 260 the longest name accepted is
    // 259 bytes.
    std::memcpy(record->lpstrFile, answer.file_name->c_str(), answer.file_name->size() + 1);
    return TRUE;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    fake::mutable_record().boxes.push_back({owner, text_or_empty(text), text_or_empty(caption), type});
    fake::add_call("MessageBoxA", {static_cast<long long>(type)}, text_or_empty(text));

    auto& answers = fake::scripted().message_box_answers;
    if (answers.empty()) return IDOK;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

// Only recorded, so no time passes and a test can still see the wait that was asked for.
void Sleep(DWORD milliseconds)
{
    fake::add_call("Sleep", {static_cast<long long>(milliseconds)});
}

DWORD GetCurrentDirectoryA(DWORD size, char* buffer)
{
    const DWORD result = ::GetCurrentDirectoryA(size, buffer);
    fake::add_call("GetCurrentDirectoryA", {static_cast<long long>(size)}, buffer);
    return result;
}

BOOL SetCurrentDirectoryA(const char* path)
{
    // Recorded before the real call, so a path that fails still appears in the record; the real
    // result is returned.
    fake::add_call("SetCurrentDirectoryA", {}, path);
    return ::SetCurrentDirectoryA(path);
}

}  // namespace win
