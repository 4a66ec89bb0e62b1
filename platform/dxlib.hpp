#pragma once
// The game library's operations, by the names the tool uses, and every code the tool and the
// library exchange. Two back-ends implement them: platform/win32 for the program,
// tests/fake_platform for run-level tests.
//
// Every operation reports by its result, and no exception leaves one: memory that runs out
// during an operation gives that operation's failure result (start_failed, setting_refused,
// save_failed, or -1 where no code is named).

namespace dxlib {

// Results of the start, the font settings and the save.
constexpr int start_succeeded = 0;
constexpr int start_failed = -1;
constexpr int setting_applied = 0;  // face, size, thickness and type alike
constexpr int setting_refused = -1;
constexpr int save_succeeded = 0;
constexpr int save_failed = -1;
constexpr int window_closed = -1;  // the pump, once the window has gone

// Start and end.
int ChangeWindowMode(int windowed);  // 1: run in a window; only records the choice
int InitLibrary();                   // start_succeeded, or start_failed with everything released
int EndLibrary();

// Window and frame.
constexpr int back_buffer = -2;
int PumpMessages();  // window_closed once the window has been closed, else 0
int SetDrawTarget(int target);
int ClearDrawTarget();
int PresentBackBuffer();
int GetScreenSizeAndDepth(int* width, int* height, int* depth);
int GetColorFromRgb(int red, int green, int blue);

// Fonts and text. The default font is made anew by each of the four font operations.
constexpr int charset_shift_jis = 1;        // the character-set index of code page 932
constexpr int font_type_edge = 0x1;         // a one-pixel outline in the edge colour
constexpr int font_type_antialiased = 0x2;  // 17 levels of grey where the screen can blend

int ChangeFontFace(const char* face_name, int charset_index);  // setting_applied or setting_refused
int SetFontSize(int size);
int SetFontThickness(int thickness);
int ChangeFontType(int type);  // a set of font_type_* bits
int DrawStringDefaultFont(int x, int y, const char* text, int colour, int edge_colour);
// With the font of a handle: 0, or -1 when there is no draw target or no such font.
int DrawStringToHandle(int x, int y, const char* text, int colour, int font_handle, int edge_colour);

// Saving: save_succeeded when the file was written, save_failed when none was.
int SaveScreenAsBmp(int left, int top, int right, int bottom, const char* file_name);

// Input. Keys are numbered by their scan code, with 0x80 added for the extended keys. A joypad
// identifier is the joypad's number, 1 to 9 (0: none), plus pad_with_keyboard to add the keys
// that stand in for a joypad.
constexpr int key_table_size = 256;
constexpr int key_escape = 0x01;
constexpr int pad_with_keyboard = 0x1000;
constexpr int pad_one_with_keyboard = 1 | pad_with_keyboard;
constexpr int mouse_button_left = 0x1;
constexpr int mouse_button_right = 0x2;
constexpr int mouse_button_middle = 0x4;
int GetKeyStateTable(unsigned char* table);  // fills key_table_size entries, 1 = down
int GetJoypadCount();
int GetPadInputBits(int pad_id);
int GetPadAnalogInput(int* x, int* y, int pad_id);
int GetMousePosition(int* x, int* y);
int GetMouseButtons();

}  // namespace dxlib
