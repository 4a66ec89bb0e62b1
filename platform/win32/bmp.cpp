// The picture file: its encoding, the write beside the target that then replaces it, and the save.
#include "platform/win32/bmp.hpp"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/dxlib.hpp"
#include "platform/win32/library.hpp"
#include "platform/win32/stage_clock.hpp"
#include "platform/win32/win32_owners.hpp"

namespace dxwin {

// --- the encoding ---

namespace {

constexpr std::size_t headers_size = 14 + 40;
constexpr std::size_t palette_size = 256 * 4;

bool has_palette(pixel_layout layout)
{
    return layout == pixel_layout::palette8;
}

int stored_bits_per_pixel(pixel_layout layout)
{
    return has_palette(layout) ? 8 : 24;
}

std::size_t stored_row_length(pixel_layout layout, int width)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * (stored_bits_per_pixel(layout) / 8);
    return (bytes + 3) / 4 * 4;
}

std::size_t pixel_rows_offset(pixel_layout layout)
{
    return headers_size + (has_palette(layout) ? palette_size : 0);
}

class little_endian_writer {
public:
    explicit little_endian_writer(std::uint8_t* at) : at_(at) {}

    void bytes(const char* text, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) *at_++ = static_cast<std::uint8_t>(text[i]);
    }
    void u8(std::uint32_t value) { *at_++ = static_cast<std::uint8_t>(value); }
    void u16(std::uint32_t value)
    {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value)
    {
        u16(value);
        u16(value >> 16);
    }

private:
    std::uint8_t* at_;
};

void write_headers(std::uint8_t* at, pixel_layout layout, int width, int height)
{
    little_endian_writer out(at);
    out.bytes("BM", 2);
    out.u32(static_cast<std::uint32_t>(bmp_file_size(layout, width, height)));
    out.u16(0);
    out.u16(0);
    out.u32(static_cast<std::uint32_t>(pixel_rows_offset(layout)));
    out.u32(40);
    out.u32(static_cast<std::uint32_t>(width));
    out.u32(static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
    out.u16(1);
    out.u16(static_cast<std::uint32_t>(stored_bits_per_pixel(layout)));
    for (int field = 0; field < 6; ++field) out.u32(0);  // no compression, sizes and colour counts 0
}

void write_palette(std::uint8_t* at, const std::array<rgb, 256>& palette)
{
    little_endian_writer out(at);
    for (const rgb& entry : palette) {
        out.u8(entry.blue);
        out.u8(entry.green);
        out.u8(entry.red);
        out.u8(0);
    }
}

// The stored pixel as blue | green << 8 | red << 16, each channel at the top of its byte with the
// low bits 0, as decode_colour gives them.
struct bgr_of_xrgb8888 {
    static constexpr std::size_t bytes = 4;
    static std::uint32_t bgr(const std::uint8_t* pixel)
    {
        std::uint32_t value;
        std::memcpy(&value, pixel, sizeof value);
        return value & 0xFFFFFF;
    }
};

// A 16-bit pixel's blue | green << 8 | red << 16 from its value.
constexpr std::uint32_t bgr_565(std::uint32_t value)
{
    return (value & 0x1F) << 3 | (value >> 5 & 0x3F) << 10 | (value >> 11 & 0x1F) << 19;
}

constexpr std::uint32_t bgr_555(std::uint32_t value)
{
    return (value & 0x1F) << 3 | (value >> 5 & 0x1F) << 11 | (value >> 10 & 0x1F) << 19;
}

// What the low and what the high byte of a 16-bit pixel give: each channel bit comes from one of
// the two bytes, so a pixel is the two parts or-ed, two table reads in place of the shifts.
struct byte_parts {
    std::array<std::uint32_t, 256> low{};
    std::array<std::uint32_t, 256> high{};
};

template <std::uint32_t (*Bgr)(std::uint32_t)>
constexpr byte_parts parts_of()
{
    byte_parts parts;
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        parts.low[byte] = Bgr(byte);
        parts.high[byte] = Bgr(byte << 8);
    }
    return parts;
}

template <std::uint32_t (*Bgr)(std::uint32_t)>
struct bgr_of_16_bits {
    static constexpr std::size_t bytes = 2;
    static constexpr byte_parts parts = parts_of<Bgr>();
    static std::uint32_t bgr(const std::uint8_t* pixel) { return parts.low[pixel[0]] | parts.high[pixel[1]]; }
};

using bgr_of_rgb565 = bgr_of_16_bits<bgr_565>;
using bgr_of_rgb555 = bgr_of_16_bits<bgr_555>;

// Three bytes a pixel, blue, green, red; a plain loop with no call in it, which the compiler
// widens.
template <typename Layout>
void write_bgr_row(std::uint8_t* __restrict out, const std::uint8_t* __restrict in, int count)
{
    for (int x = 0; x < count; ++x, in += Layout::bytes, out += 3) {
        const std::uint32_t pixel = Layout::bgr(in);
        out[0] = static_cast<std::uint8_t>(pixel);
        out[1] = static_cast<std::uint8_t>(pixel >> 8);
        out[2] = static_cast<std::uint8_t>(pixel >> 16);
    }
}

// One stored row from the screen row y, a whole row at a time; the fill bytes stay as they are (zero).
void write_row(std::uint8_t* out, const surface& screen, int y, int left, int right)
{
    const std::uint8_t* row = screen.pixels.data() + static_cast<std::size_t>(y) * screen.pitch;
    const int count = right - left;
    switch (screen.layout) {
        case pixel_layout::palette8:
            std::memcpy(out, row + left, static_cast<std::size_t>(count));
            break;
        case pixel_layout::xrgb8888:
            write_bgr_row<bgr_of_xrgb8888>(out, row + left * bgr_of_xrgb8888::bytes, count);
            break;
        case pixel_layout::rgb565:
            write_bgr_row<bgr_of_rgb565>(out, row + left * bgr_of_rgb565::bytes, count);
            break;
        case pixel_layout::rgb555:
            write_bgr_row<bgr_of_rgb555>(out, row + left * bgr_of_rgb555::bytes, count);
            break;
    }
}

}  // namespace

pixel_rect clamp_to_surface(const surface& screen, pixel_rect rect)
{
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, screen.width);
    rect.bottom = std::min(rect.bottom, screen.height);
    return rect;
}

bool is_empty(pixel_rect rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

std::size_t bmp_file_size(pixel_layout layout, int width, int height)
{
    return pixel_rows_offset(layout) + stored_row_length(layout, width) * static_cast<std::size_t>(height);
}

std::vector<std::uint8_t> encode_bmp(const surface& screen, pixel_rect rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    std::vector<std::uint8_t> file(bmp_file_size(screen.layout, width, height));

    write_headers(file.data(), screen.layout, width, height);
    if (has_palette(screen.layout)) write_palette(file.data() + headers_size, screen.palette);

    const std::size_t row_length = stored_row_length(screen.layout, width);
    std::uint8_t* stored = file.data() + pixel_rows_offset(screen.layout);
    for (int y = rect.bottom - 1; y >= rect.top; --y) {
        write_row(stored, screen, y, rect.left, rect.right);
        stored += row_length;
    }
    return file;
}

// --- writing the file ---

namespace {

// The name in the long-path form of the wide-character calls, which no length limit of the ANSI
// calls reaches: the ANSI name resolved against the current directory as CreateFileA would take
// it. `name_start` tells where the last component begins. Empty when there is no such path.
std::wstring long_path_of(const char* name, std::size_t& name_start)
{
    const int wide_length = MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
    if (wide_length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    if (MultiByteToWideChar(CP_ACP, 0, name, -1, &wide[0], wide_length) != wide_length) return {};

    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::wstring full(needed, L'\0');
    wchar_t* last_component = nullptr;
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, &full[0], &last_component);
    if (length == 0 || length >= needed || last_component == nullptr) return {};
    name_start = static_cast<std::size_t>(last_component - full.c_str());
    full.resize(length);

    // Already in a device or long-path form; a share's path takes the UNC form.
    if (full.compare(0, 4, L"\\\\?\\") == 0 || full.compare(0, 4, L"\\\\.\\") == 0) return full;
    if (full.compare(0, 2, L"\\\\") == 0) {
        name_start += 6;
        return L"\\\\?\\UNC" + full.substr(1);
    }
    name_start += 4;
    return L"\\\\?\\" + full;
}

// A short name in the target's folder, so that neither the path nor the file name grows past
// what the target's own needs.
std::wstring temporary_name(const std::wstring& folder, unsigned attempt)
{
    return folder + L"~" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt) + L".tmp";
}

// A new file that did not exist before, so that no other file is ever overwritten.
HANDLE create_temporary(const std::wstring& folder, std::wstring& temporary)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary = temporary_name(folder, attempt);
        HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
    }
    return INVALID_HANDLE_VALUE;
}

bool write_all(HANDLE file, const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() > MAXDWORD) return false;
    const DWORD size = static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    return WriteFile(file, bytes.data(), size, &written, nullptr) && written == size;
}

// The file that stands under the name, opened for writing as a plain write of the name opens it.
HANDLE open_for_writing(const std::wstring& target)
{
    return CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The read-only bit binds no one under Wine's replace, nor root: it is checked here.
bool is_read_only(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION information;
    return !GetFileInformationByHandle(file, &information) ||
           (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The long-path form of the file that the handle has open: through a symbolic link, the file it
// names. `name_start` tells where the last component begins. Empty when the system cannot tell.
std::wstring final_path_of(HANDLE file, std::size_t& name_start)
{
    constexpr DWORD form = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD needed = GetFinalPathNameByHandleW(file, nullptr, 0, form);
    if (needed == 0) return {};
    std::wstring path(needed, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(file, &path[0], needed, form);
    const std::size_t separator = path.find_last_of(L'\\', length);
    if (length == 0 || length >= needed || separator == std::wstring::npos) return {};
    path.resize(length);
    name_start = separator + 1;
    return path;
}

// Written over in place: truncated, written and flushed, as a plain write does it.
bool write_in_place(file_handle& file, const std::vector<std::uint8_t>& bytes)
{
    const LARGE_INTEGER start{};
    return SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()) &&
           write_all(file.get(), bytes) && FlushFileBuffers(file.get()) && file.close();
}

}  // namespace

bool write_file_replacing(const char* name, const std::vector<std::uint8_t>& bytes)
{
    if (name == nullptr || *name == '\0') return false;

    std::size_t name_start = 0;
    std::wstring target = long_path_of(name, name_start);
    if (target.empty()) return false;

    // Where a plain write of the name would be refused, so is the save, before anything is
    // written: an existing file that is read-only or cannot be opened for writing (an access list,
    // another program's open, a folder of that name).
    file_handle existing(open_for_writing(target));
    if (existing.is_open() ? is_read_only(existing.get()) : GetLastError() != ERROR_FILE_NOT_FOUND)
        return false;
    if (existing.is_open()) {
        // A plain write goes through a symbolic link to the file it names; so does the save, which
        // would otherwise put a file in the link's place.
        std::size_t final_name_start = 0;
        std::wstring final_target = final_path_of(existing.get(), final_name_start);
        if (!final_target.empty()) {
            target = std::move(final_target);
            name_start = final_name_start;
        }
    }

    std::wstring temporary;
    file_handle file(create_temporary(target.substr(0, name_start), temporary));
    if (!file.is_open()) {
        // A folder that takes no new file (locked, or without the right to add one) still lets an
        // existing file in it be written, and so a plain write of the name succeeds there: the
        // picture is then written over the old one, which the user chose to replace. A full disk
        // or a missing folder fails as before, and the old file stays whole.
        const bool folder_refuses_new_files = GetLastError() == ERROR_ACCESS_DENIED;
        return folder_refuses_new_files && existing.is_open() && write_in_place(existing, bytes);
    }
    // Held open, the old file could keep the new one from replacing it.
    existing.close();

    const bool written = write_all(file.get(), bytes) && FlushFileBuffers(file.get()) && file.close();
    file.close();
    if (written &&
        MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    DeleteFileW(temporary.c_str());
    return false;
}

}  // namespace dxwin

namespace dxlib {

int SaveScreenAsBmp(int left, int top, int right, int bottom, const char* file_name)
{
    if (file_name == nullptr || !dxwin::wait_while_inactive()) return save_failed;
    const dxwin::surface* target = dxwin::draw_target();
    if (target == nullptr) return save_failed;

    const dxwin::pixel_rect rect = dxwin::clamp_to_surface(*target, {left, top, right, bottom});
    if (dxwin::is_empty(rect)) return save_failed;
    const dxwin::stage_timer timing(dxwin::start_stage::save);
    return dxwin::out_of_memory_as(save_failed, [&] {
        return dxwin::write_file_replacing(file_name, dxwin::encode_bmp(*target, rect)) ? save_succeeded
                                                                                        : save_failed;
    });
}

}  // namespace dxlib
