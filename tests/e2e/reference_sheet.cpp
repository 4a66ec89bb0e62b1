// Draws the glyph sheet the way plain GDI does it, as an independent picture to compare a run's
// picture with: the 93 glyphs "!" to "}" by TextOutA at their 16-pixel cells on a black 640 x 480
// memory bitmap, saved as a 24-bit bottom-up BMP.
//   reference_sheet.exe OUTPUT.bmp FACE_NAME
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int width = 640;
constexpr int height = 480;
constexpr int cell = 16;
constexpr int glyphs_per_row = 512 / cell;
constexpr int weight = 400;
constexpr unsigned char first_code = 33;
constexpr unsigned char last_code = 125;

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

HFONT create_font(const char* face, BYTE charset)
{
    return CreateFontA(cell, 0, 0, 0, weight, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, FIXED_PITCH, face);
}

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
    put_u32(out, height);
    put_u16(out, 1);
    put_u16(out, 24);
    for (int field = 0; field < 6; ++field) put_u32(out, 0);
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[row * width + x];
            out.push_back(static_cast<unsigned char>(pixel));
            out.push_back(static_cast<unsigned char>(pixel >> 8));
            out.push_back(static_cast<unsigned char>(pixel >> 16));
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: reference_sheet OUTPUT.bmp FACE_NAME\n");
        return 2;
    }
    memory_dc dc;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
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
    selected_object bitmap_in_dc(dc.get(), bitmap);
    std::memset(bits, 0, width * height * 4);
    {
        selected_object font_in_dc(dc.get(), matching_font(dc.get(), argv[2]));
        draw_sheet(dc.get());
        GdiFlush();
        char chosen[LF_FACESIZE] = {};
        GetTextFaceA(dc.get(), LF_FACESIZE, chosen);
        std::printf("drawn in %s\n", chosen);
    }
    const std::vector<unsigned char> file = bmp_file(static_cast<const std::uint32_t*>(bits));
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
