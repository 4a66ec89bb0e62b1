#pragma once
// The scripted back-end: implements every operation the tool calls, of platform/dxlib.hpp (all but
// DrawStringToHandle, which only the stand-in's own DrawStringDefaultFont calls) and of
// platform/windows_calls.hpp; answers as the test scripted it and records every call with its
// arguments, in order.
// The current directory calls reach Windows, so a run reads real files and a test sees where it ends up.
#include <windows.h>

#include <commdlg.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dxlib.hpp"

namespace fake {

struct dialog_answer {
    std::optional<std::string> file_name;  // none: the user cancels
    std::string browse_to;                 // a folder the user moves to inside the dialog, if any
};

dialog_answer choose(std::string file_name, std::string browse_to = {});
dialog_answer cancel(std::string browse_to = {});

struct script {
    std::deque<dialog_answer> dialogs;    // one per GetOpenFileNameA; none left: cancel
    std::deque<int> message_box_answers;  // one per MessageBoxA; none left: IDOK

    int init_library_result = dxlib::start_succeeded;
    int change_font_face_result = dxlib::setting_applied;
    int set_font_size_result = dxlib::setting_applied;
    int set_font_thickness_result = dxlib::setting_applied;
    int change_font_type_result = dxlib::setting_applied;
    int white = 0x00FFFFFF;
    int screen_width = 640;
    int screen_height = 480;
    int screen_depth = 32;
    std::deque<int> save_results;  // one per SaveScreenAsBmp; none left: save_succeeded

    // PumpMessages reports the window closed from this call on (1 = the first); 0: never.
    int window_closed_from_pump = 0;

    // Keys down at each GetKeyStateTable call in turn; the last entry goes on repeating.
    std::vector<std::vector<int>> keys_down;

    int joypad_count = 0;
    std::map<int, int> pad_input_bits;              // by pad identifier; others give 0
    std::map<int, std::pair<int, int>> pad_sticks;  // by pad identifier; others give 0, 0
    int mouse_x = 0;
    int mouse_y = 0;
    std::deque<int> mouse_buttons;  // one per GetMouseButtons; none left: 0

    // When set, EndLibrary records whether this file is still held open by someone.
    std::string file_probed_at_end_library;
};

struct call {
    std::string name;
    std::vector<long long> numbers;  // the integer arguments, in order
    std::string text;                // the text argument, copied
};

struct dialog_record {
    OPENFILENAMEA fields;     // as passed, pointers included
    std::string filter_list;  // every byte up to and including the closing double zero
    std::string title;
    std::string file_name_on_entry;
};

struct message_box_record {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

struct record {
    std::vector<call> calls;
    std::vector<dialog_record> dialogs;
    std::vector<message_box_record> boxes;
    std::optional<bool> probed_file_open_at_end_library;
};

script& scripted();
const record& recorded();

// Back to an empty script and record, and no call counted: the fake as a new process finds it.
void start_afresh();

std::vector<std::string> call_names();
std::vector<call> calls_named(const std::string& name);

// "a" "\x82" -> "61 82": how tests compare texts, so a lost code page shows.
std::string hex(const std::string& bytes);

// True when another handle holds the file open (it cannot then be opened exclusively).
bool file_held_open(const std::string& path);

}  // namespace fake
