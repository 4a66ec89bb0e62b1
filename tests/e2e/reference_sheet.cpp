// Draws the glyph sheet the way plain GDI does it, as an independent picture to compare a run's
// picture with: the 93 glyphs "!" to "}" by TextOutA at their 16-pixel cells on a black 640 x 480
// memory bitmap, saved as a 24-bit bottom-up BMP.
//   reference_sheet.exe OUTPUT.bmp FACE_NAME
// The time-to-picture benchmark runs it the way a plain GDI program makes the sheet: the name
// asked for by the same open-file dialog as the tool's, a window open while it draws, a 30 ms pause
// and one fwrite.
//   reference_sheet.exe --windowed FACE_NAME
#include <windows.h>

#include <commdlg.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int width = 640;
constexpr int height = 480;
constexpr int cell = 16;
// 512 / 16 = 32 glyphs per row, so the rows use only 512 of the 640 pixels.
constexpr int glyphs_per_row = 512 / cell;
constexpr int weight = 400;
constexpr unsigned char first_code = 33;
constexpr unsigned char last_code = 125;
// The pause is only taken in --windowed mode.
constexpr DWORD frame_pause_ms = 30;
constexpr const char* window_title = "GDI reference";

// Owns a memory DC compatible with the screen. get() may return null when creation fails, which
// main checks.
class memory_dc {
public:
    memory_dc() : dc_(CreateCompatibleDC(nullptr)) {}
    ~memory_dc()
    {
        if (dc_) DeleteDC(dc_);
    }
    memory_dc(const memory_dc&) = delete;
    memory_dc& operator=(const memory_dc&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// Owns a GDI object and keeps it selected into a DC while it lives.
class selected_object {
public:
    // The destructor puts the earlier object back before deleting this one, because GDI does not
    // delete an object that is still selected into a DC.
    selected_object(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}
    ~selected_object()
    {
        SelectObject(dc_, previous_);
        DeleteObject(object_);
    }
    selected_object(const selected_object&) = delete;
    selected_object& operator=(const selected_object&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ previous_;
};

// A 16-pixel cell height with width 0 lets GDI pick the width. NONANTIALIASED_QUALITY keeps every
// drawn pixel pure white on the black ground.
HFONT create_font(const char* face, BYTE charset)
{
    return CreateFontA(cell, 0, 0, 0, weight, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, FIXED_PITCH, face);
}

// GetTextFaceA reports the face GDI actually chose, which can differ from the requested one. The
// comparison ignores case.
bool selected_face_is(HDC dc, const char* face)
{
    char chosen[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, chosen);
    return lstrcmpiA(chosen, face) == 0;
}

// Shift-JIS first, as the tool asks; a face without that character set is asked for again with
// the default one.
HFONT matching_font(HDC dc, const char* face)
{
    // Each try selects the font only long enough to read its face, then restores the DC and
    // deletes a miss. When neither character set matches, a fresh Shift-JIS font is used anyway,
    // and main prints the face that really drew.
    for (BYTE charset : {BYTE{SHIFTJIS_CHARSET}, BYTE{DEFAULT_CHARSET}}) {
        HFONT font = create_font(face, charset);
        HGDIOBJ previous = SelectObject(dc, font);
        const bool matches = selected_face_is(dc, face);
        SelectObject(dc, previous);
        if (matches) return font;
        DeleteObject(font);
    }
    return create_font(face, SHIFTJIS_CHARSET);
}

// Transparent mode leaves the black ground between strokes. Tracing the loop: code 33 is at (0,0),
// 64 at (496,0), 65 wraps to (0,16), 97 to (0,32), and 125 ends at column 28, x = 448.
void draw_sheet(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    int column = 0;
    int y = 0;
    for (int code = first_code; code <= last_code; ++code) {
        if (column >= glyphs_per_row) {
            column = 0;
            y += cell;
        }
        const char text[] = {static_cast<char>(code), '\0'};
        TextOutA(dc, column * cell, y, text, 1);
        ++column;
    }
}

// Little-endian, low byte first, as the BMP headers need.
void put_u16(std::vector<unsigned char>& out, std::uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put_u32(std::vector<unsigned char>& out, std::uint32_t value)
{
    put_u16(out, static_cast<std::uint16_t>(value));
    put_u16(out, static_cast<std::uint16_t>(value >> 16));
}

// `pixels` is the top-down 32-bit DIB; the file is bottom-up, 24 bits, no row padding at 640.
std::vector<unsigned char> bmp_file(const std::uint32_t* pixels)
{
    // 54 is the 14-byte file header plus the 40-byte info header. Rows are 1920 bytes, a multiple
    // of 4, so the file is 54 + 1920 * 480 = 921654 bytes.
    constexpr std::uint32_t header_bytes = 54;
    constexpr std::uint32_t row_bytes = width * 3;
    std::vector<unsigned char> out;
    out.reserve(header_bytes + row_bytes * height);
    out.push_back('B');
    out.push_back('M');
    put_u32(out, header_bytes + row_bytes * height);
    put_u32(out, 0);
    put_u32(out, header_bytes);
    put_u32(out, 40);
    put_u32(out, width);
    // A positive height marks the file as bottom-up, which is why the loop below starts at the
    // last row.
    put_u32(out, height);
    put_u16(out, 1);
    put_u16(out, 24);
    // Compression (BI_RGB is 0), image size, both resolutions and both colour counts.
    for (int field = 0; field < 6; ++field) put_u32(out, 0);
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[row * width + x];
            // The DIB's 32-bit pixels hold blue in the low byte, then green and red. The top byte
            // is dropped to make 24 bits.
            out.push_back(static_cast<unsigned char>(pixel));
            out.push_back(static_cast<unsigned char>(pixel >> 8));
            out.push_back(static_cast<unsigned char>(pixel >> 16));
        }
    }
    return out;
}

bool write_file(const char* name, const std::vector<unsigned char>& bytes)
{
    std::FILE* out = std::fopen(name, "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Fails when either the write was short or the close failed, and the file is closed in both
    // cases.
    return std::fclose(out) == 0 && written;
}

// The picture's name, as the tool asks for it.
bool ask_picture_name(char (&name)[MAX_PATH])
{
    name[0] = '\0';
    OPENFILENAMEA record = {};
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    // The literal's own terminator supplies the final zero, giving the same 18-byte list the run
    // test expects for the tool's picture dialog.
    record.lpstrFilter = "bmp(*.bmp)\0*.bmp\0";
    record.nFilterIndex = 1;
    record.lpstrFile = name;
    record.nMaxFile = MAX_PATH;
    record.lpstrTitle = "保存するファイル名を!!!";
    record.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    return GetOpenFileNameA(&record) != FALSE;
}

class reference_window {
public:
    // The class is registered under the title text. AdjustWindowRect grows the frame so the client
    // area is exactly 640 x 480.
    reference_window() : instance_(GetModuleHandleA(nullptr))
    {
        WNDCLASSA window_class = {};
        window_class.lpfnWndProc = DefWindowProcA;
        window_class.hInstance = instance_;
        window_class.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        window_class.lpszClassName = window_title;
        RegisterClassA(&window_class);
        RECT frame{0, 0, width, height};
        AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
        window_ = CreateWindowA(window_title, window_title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                instance_, nullptr);
        if (window_ != nullptr) {
            ShowWindow(window_, SW_SHOW);
            UpdateWindow(window_);
        }
    }
    // The window is destroyed first, because a class cannot be unregistered while a window of it
    // exists.
    ~reference_window()
    {
        if (window_ != nullptr) DestroyWindow(window_);
        UnregisterClassA(window_title, instance_);
    }
    reference_window(const reference_window&) = delete;
    reference_window& operator=(const reference_window&) = delete;

    HWND get() const { return window_; }

    // Copies the finished memory picture into the client area once.
    void show(HDC picture) const
    {
        HDC dc = GetDC(window_);
        BitBlt(dc, 0, 0, width, height, picture, 0, 0, SRCCOPY);
        ReleaseDC(window_, dc);
    }

private:
    HINSTANCE instance_;
    HWND window_ = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    // windowed can only be true when argc is 3, so the check below is still the only usage gate.
    const bool windowed = argc == 3 && std::strcmp(argv[1], "--windowed") == 0;
    if (argc != 3) {
        std::fprintf(stderr, "usage: reference_sheet OUTPUT.bmp FACE_NAME | --windowed FACE_NAME\n");
        return 2;
    }
    char picture_name[MAX_PATH] = {};
    // In windowed mode the dialog supplies the output name and argv[1] is the flag; cancelling
    // ends with 1.
    if (windowed && !ask_picture_name(picture_name)) return 1;
    const char* output = windowed ? picture_name : argv[1];
    std::unique_ptr<reference_window> window;
    if (windowed) {
        window = std::make_unique<reference_window>();
        if (window->get() == nullptr) {
            std::fprintf(stderr, "no window\n");
            return 1;
        }
    }

    memory_dc dc;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so bits[0] is the top-left pixel that bmp_file
    // expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc.get() || !bitmap || !bits) {
        std::fprintf(stderr, "no memory bitmap\n");
        return 1;
    }
    // Declared after dc, so it is destroyed first: the bitmap is deselected and deleted before
    // DeleteDC.
    selected_object bitmap_in_dc(dc.get(), bitmap);
    // 640 * 480 * 4 = 1228800 bytes of zero make the black ground.
    std::memset(bits, 0, width * height * 4);
    {
        // The inner scope deselects and deletes the font before the bits are read.
        selected_object font_in_dc(dc.get(), matching_font(dc.get(), argv[2]));
        draw_sheet(dc.get());
        // GdiFlush makes GDI finish its queued drawing before the DIB bits are read directly.
        GdiFlush();
        char chosen[LF_FACESIZE] = {};
        GetTextFaceA(dc.get(), LF_FACESIZE, chosen);
        std::printf("drawn in %s\n", chosen);
    }
    if (windowed) Sleep(frame_pause_ms);
    const std::vector<unsigned char> file = bmp_file(static_cast<const std::uint32_t*>(bits));
    if (!write_file(output, file)) {
        std::fprintf(stderr, "cannot write %s\n", output);
        return 1;
    }
    // The window shows the picture only after the file has been written.
    if (window) window->show(dc.get());
    return 0;
}
