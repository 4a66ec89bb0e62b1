// Times a frame of the tool's 93 glyphs drawn by the stand-in from its glyph cache against GDI's
// TextOutA of the same glyphs on a DIB of the same depth. Prints its figures; asserts nothing.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/dxlib.hpp"
#include "platform/win32/fonts.hpp"
#include "platform/win32/glyphs.hpp"
#include "platform/win32/surface.hpp"
#include "tests/support/gdi_text_reference.hpp"
#include "tests/support/glyph_grid.hpp"

namespace {

constexpr int frames = 300;
constexpr std::uint32_t white = 0x00FFFFFF;

template <typename Frame>
double microseconds_per_frame(Frame frame)
{
    frame();  // warm: the glyph caches of both are filled
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

void compare(const char* face, int size, int type)
{
    dxwin::font_values values;
    values.face_name = face;
    values.size = size;
    values.thickness = 4;
    values.type = type;
    std::unique_ptr<dxwin::font_face> font = dxwin::font_face::make(values);
    if (!font) {
        std::printf("%-18s size %3d type %d: font not available\n", face, size, type);
        return;
    }
    const std::vector<glyph_reference::placed_text> grid = glyph_reference::glyph_grid(size);

    dxwin::surface target(640, 480, dxwin::pixel_layout::xrgb8888);
    const double stand_in = microseconds_per_frame([&] {
        for (const auto& g : grid) dxwin::draw_text(target, g.x, g.y, g.text.c_str(), white, 0, *font);
    });

    glyph_reference::dib_canvas reference(640, 480);
    // GDI draws no outlines; for anti-aliased types it is asked for its own grey text.
    LOGFONTA description{};
    GetObjectA(font->handle(), sizeof description, &description);
    if ((type & dxlib::font_type_antialiased) != 0) description.lfQuality = ANTIALIASED_QUALITY;
    const dxwin::unique_font reference_font(CreateFontIndirectA(&description));
    reference.use_font(reference_font.get());
    const double gdi = microseconds_per_frame([&] {
        for (const auto& g : grid) reference.text_out(g.x, g.y, g.text);
        reference.flush();
    });

    std::printf("%-18s size %3d type %d: stand-in %8.1f us/frame, GDI TextOutA %8.1f us/frame, ratio %.2f\n",
                face, size, type, stand_in, gdi, stand_in / gdi);
}

}  // namespace

int main()
{
    std::printf("93 glyphs a frame on a 640x480 32-bit screen, %d frames each\n", frames);
    compare("DejaVu Sans Mono", 16, 0);
    compare("DejaVu Sans Mono", 48, 0);
    compare("IPAGothic", 24, 0);
    compare("DejaVu Sans Mono", 16, 3);
    compare("DejaVu Sans Mono", 48, 1);
    compare("DejaVu Sans Mono", 48, 2);
    compare("DejaVu Sans Mono", 48, 3);
    return 0;
}
