#pragma once
// The game library's operations, by the names the tool uses. Two back-ends implement them:
// platform/win32 for the program, tests/fake_platform for run-level tests.

namespace dxlib {

// Start and end.
int ChangeWindowMode(int windowed);  // 1: run in a window; only records the choice
int InitLibrary();                   // 0 ready, -1 failed (everything already released)
int EndLibrary();

// Window and frame.
constexpr int back_buffer = -2;
int PumpMessages();  // -1 once the window has been closed, else 0
int SetDrawTarget(int target);
int ClearDrawTarget();
int PresentBackBuffer();
int GetScreenSizeAndDepth(int* width, int* height, int* depth);
int GetColorFromRgb(int red, int green, int blue);

// Fonts and text. The default font is made anew by each of the four font operations.
int ChangeFontFace(const char* face_name, int charset_index);  // -1: refused
int SetFontSize(int size);                                     // 0: applied
int SetFontThickness(int thickness);                           // 0: applied
int ChangeFontType(int type);                                  // 0: applied
int DrawStringDefaultFont(int x, int y, const char* text, int colour, int edge_colour);
// With the font of a handle: 0, or -1 when there is no draw target or no such font.
int DrawStringToHandle(int x, int y, const char* text, int colour, int font_handle, int edge_colour);

// Saving: 0 when the file was written, -1 when none was.
int SaveScreenAsBmp(int left, int top, int right, int bottom, const char* file_name);

// Input.
constexpr int key_table_size = 256;
int GetKeyStateTable(unsigned char* table);  // fills key_table_size entries, 1 = down
int GetJoypadCount();
int GetPadInputBits(int pad_id);
int GetPadAnalogInput(int* x, int* y, int pad_id);
int GetMousePosition(int* x, int* y);
int GetMouseButtons();

}  // namespace dxlib
