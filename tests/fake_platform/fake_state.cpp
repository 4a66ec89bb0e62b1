/*
 * Keeps the fake's shared state in function-local statics and lets tests read it. scripted() is
 * what a test sets up before a run, mutable_record() is what the fake operations add to, and
 * recorded() gives out that same record read-only. start_afresh resets the script, the record and
 * the call counts, so a test calls it before scripting. call_names and calls_named filter the
 * record and keep the call order.
 */
#include "tests/fake_platform/fake_state.hpp"

#include <cstdio>
#include <memory>

namespace fake {

dialog_answer choose(std::string file_name, std::string browse_to)
{
    return {std::move(file_name), std::move(browse_to)};
}

dialog_answer cancel(std::string browse_to)
{
    return {std::nullopt, std::move(browse_to)};
}

script& scripted()
{
    static script the_script;
    return the_script;
}

record& mutable_record()
{
    static record the_record;
    return the_record;
}

const record& recorded()
{
    return mutable_record();
}

call_counts& counted()
{
    static call_counts the_counts;
    return the_counts;
}

void start_afresh()
{
    scripted() = script();
    mutable_record() = record();
    counted() = call_counts();
}

void add_call(std::string name, std::vector<long long> numbers, std::string text)
{
    mutable_record().calls.push_back({std::move(name), std::move(numbers), std::move(text)});
}

std::vector<std::string> call_names()
{
    std::vector<std::string> names;
    for (const call& each : recorded().calls) names.push_back(each.name);
    return names;
}

std::vector<call> calls_named(const std::string& name)
{
    std::vector<call> found;
    for (const call& each : recorded().calls) {
        if (each.name == name) found.push_back(each);
    }
    return found;
}

std::string hex(const std::string& bytes)
{
    std::string text;
    for (const char byte : bytes) {
        char pair[4];
        // The cast stops a byte of 0x80 or more from being sign-extended, which would print more
        // than two digits and be cut short by the four-byte buffer.
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(byte));
        if (!text.empty()) text += ' ';
        text += pair;
    }
    return text;
}

namespace {

struct handle_closer {
    void operator()(HANDLE handle) const
    {
        // unique_ptr calls the deleter for any non-null pointer, and INVALID_HANDLE_VALUE is not
        // null, so a failed open has to be skipped here.
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};
using unique_handle = std::unique_ptr<void, handle_closer>;

}  // namespace

bool file_held_open(const std::string& path)
{
    const unique_handle file(
        CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() != INVALID_HANDLE_VALUE) return false;
    // A missing file fails with another error, so it reads as not held open.
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace fake
