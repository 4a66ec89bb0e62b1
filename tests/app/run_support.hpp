#pragma once
// What the run-level tests share: the tool's entry (settings files are real ones in a scratch_folder),
// and a readable form of the scripted back-end's record.
#include <string>
#include <vector>

#include "tests/fake_platform/fake_platform.hpp"
#include "tests/support/scratch_folder.hpp"

// The tool's entry, with a command line it must not read.
int run_tool();

std::string current_directory();

// True when the file exists and could be deleted, so nothing holds it open; it is gone afterwards.
bool deleted(const std::string& path);

// A run that reaches the frame loop: settings `text` in `folder`, No to the blank removal, the
// picture "sheet.bmp" in that folder. The frame loop's end is the caller's to script.
void script_run_to_frame_loop(const scratch_folder& folder, const std::string& text = "face,16,4,0");

// One line per call: the name, then the integer arguments, then the text in hex.
std::string describe(const fake::call& call);

// The described calls, each run of DrawStringDefaultFont shown as one line with its count.
std::vector<std::string> described_calls();

// The calls made after the first one with this name (all of them when there is none).
std::vector<std::string> names_after(const std::string& name);

// Bytes of the texts the tool shows, as fake::hex gives them.
namespace text_bytes {
extern const char* const settings_title;
extern const char* const picture_title;
extern const char* const blank_question;
extern const char* const retry_question;
}  // namespace text_bytes
