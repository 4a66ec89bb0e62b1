// The picture file: its encoding, the write beside the target that then replaces it, and the save.
#include "platform/win32/bmp.hpp"

#include <windows.h>

#include <aclapi.h>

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

bool is_lack_of_room(DWORD error)
{
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
}

// A write that stops short has run out of room: Wine reports it as a success with fewer bytes
// written, where Windows reports the full disk.
bool write_all(HANDLE file, const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() > MAXDWORD) return false;
    const DWORD size = static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), size, &written, nullptr)) return false;
    if (written == size) return true;
    SetLastError(ERROR_DISK_FULL);
    return false;
}

// Written, flushed and closed; on failure the system's reason stays the last error.
bool write_flushed(file_handle& file, const std::vector<std::uint8_t>& bytes)
{
    return write_all(file.get(), bytes) && FlushFileBuffers(file.get()) && file.close();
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

// Written over in place: from its start, the end set, written and flushed, as a plain write does
// it.
bool write_in_place(file_handle& file, const std::vector<std::uint8_t>& bytes)
{
    const LARGE_INTEGER start{};
    return SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()) &&
           write_flushed(file, bytes);
}

// The old file's size, when it is an ordinary file of one name: only such a file can be replaced
// by another without a difference a plain write would not make (a second name keeping the old
// bytes, a device becoming a file).
bool is_single_plain_file(HANDLE file, std::uint64_t& size)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information)) return false;
    constexpr DWORD not_plain =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    size = static_cast<std::uint64_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
    return (information.dwFileAttributes & not_plain) == 0 && information.nNumberOfLinks == 1;
}

// True when the two files have the same owner and the same access entries. Under Wine these are
// what a program sees of a file's owner and mode: the owner (another user's shows as anonymous)
// and the access of the owner and of everyone; the group's bits are not shown.
bool same_owner_and_access(HANDLE old_file, HANDLE new_file)
{
    struct owner_and_access {
        PSID owner = nullptr;
        PACL access = nullptr;
        unique_local_memory descriptor;

        explicit owner_and_access(HANDLE file)
        {
            PSECURITY_DESCRIPTOR memory = nullptr;
            if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                &owner, nullptr, &access, nullptr, &memory) != ERROR_SUCCESS) {
                owner = nullptr;
                access = nullptr;
            }
            descriptor.reset(memory);
        }
    };
    const owner_and_access old_one(old_file);
    const owner_and_access new_one(new_file);
    if (old_one.owner == nullptr || new_one.owner == nullptr || !EqualSid(old_one.owner, new_one.owner))
        return false;
    if (old_one.access == nullptr || new_one.access == nullptr) return old_one.access == new_one.access;
    if (old_one.access->AceCount != new_one.access->AceCount) return false;
    for (DWORD index = 0; index < old_one.access->AceCount; ++index) {
        void* old_entry = nullptr;
        void* new_entry = nullptr;
        if (!GetAce(old_one.access, index, &old_entry) || !GetAce(new_one.access, index, &new_entry))
            return false;
        const WORD size = static_cast<const ACE_HEADER*>(old_entry)->AceSize;
        if (size != static_cast<const ACE_HEADER*>(new_entry)->AceSize ||
            std::memcmp(old_entry, new_entry, size) != 0)
            return false;
    }
    return true;
}

// Whether the new bytes fit where the old file stands: the disk's free space and the old file's
// own, counted in the disk's allocation units.
bool fits_in_place(const std::wstring& folder, std::uint64_t old_size, std::size_t new_size)
{
    ULARGE_INTEGER free_to_caller{};
    DWORD sectors_per_cluster = 0;
    DWORD bytes_per_sector = 0;
    DWORD free_clusters = 0;
    DWORD total_clusters = 0;
    if (!GetDiskFreeSpaceExW(folder.c_str(), &free_to_caller, nullptr, nullptr) ||
        !GetDiskFreeSpaceW(folder.c_str(), &sectors_per_cluster, &bytes_per_sector, &free_clusters,
                           &total_clusters))
        return false;
    const std::uint64_t unit =
        std::max<std::uint64_t>(1, std::uint64_t{sectors_per_cluster} * bytes_per_sector);
    const auto units = [unit](std::uint64_t size) { return (size + unit - 1) / unit; };
    return units(new_size) <= free_to_caller.QuadPart / unit + units(old_size);
}

// A temporary is emptied before it is deleted: a folder that lets no name go (append-only) keeps
// it, and Wine reports the delete as done all the same. What stays then holds no byte of the
// picture.
void discard_temporary(const std::wstring& temporary)
{
    file_handle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    file.close();
    DeleteFileW(temporary.c_str());
}

bool replace_by_rename(const std::wstring& temporary, const std::wstring& target)
{
    return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// The old file is replaced by a new one written beside it, so that a failure or a kill leaves the
// whole old or the whole new picture, wherever the result cannot be told from a plain write;
// everywhere else it is written over in place, as a plain write does.
bool write_over_existing(file_handle& existing, const std::wstring& target, std::size_t name_start,
                         const std::vector<std::uint8_t>& bytes)
{
    std::uint64_t old_size = 0;
    if (!is_single_plain_file(existing.get(), old_size)) return write_in_place(existing, bytes);

    const std::wstring folder = target.substr(0, name_start);
    std::wstring temporary;
    file_handle file(create_temporary(folder, temporary));
    if (!file.is_open()) {
        // A folder that takes no new file (locked, or without the right to add one) still lets the
        // file in it be written, and a disk with no room for a second copy may still hold the new
        // picture where the old one stands: a plain write succeeds there, and so does the save.
        // A missing folder, or a disk without that room, fails with the old file whole.
        const DWORD error = GetLastError();
        const bool writable_in_place =
            error == ERROR_ACCESS_DENIED ||
            (is_lack_of_room(error) && fits_in_place(folder, old_size, bytes.size()));
        return writable_in_place && write_in_place(existing, bytes);
    }
    // The new file would take the place of the old one's owner and mode: kept, by a write in place.
    if (!same_owner_and_access(existing.get(), file.get())) {
        file.close();
        discard_temporary(temporary);
        return write_in_place(existing, bytes);
    }
    if (!write_flushed(file, bytes)) {
        const DWORD error = GetLastError();
        file.close();
        discard_temporary(temporary);
        return is_lack_of_room(error) && fits_in_place(folder, old_size, bytes.size()) &&
               write_in_place(existing, bytes);
    }

    // Held open, the old file could keep the new one from replacing it.
    existing.close();
    if (replace_by_rename(temporary, target)) return true;
    // Refused (another program holds the old file open, the folder lets no name go or be renamed,
    // the file is mounted where it stands): a plain write still writes it.
    discard_temporary(temporary);
    existing.reset(open_for_writing(target));
    return existing.is_open() && write_in_place(existing, bytes);
}

// Through a symbolic link to a file not yet made, which opens as no file at all: a plain write
// makes the file it names, and fails where the link's folder is missing. A failure leaves no file.
bool write_through_dangling_link(const std::wstring& target, const std::vector<std::uint8_t>& bytes)
{
    file_handle file(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.is_open()) return false;
    std::size_t made_name_start = 0;
    const std::wstring made = final_path_of(file.get(), made_name_start);
    if (write_flushed(file, bytes)) return true;
    file.close();
    if (!made.empty()) DeleteFileW(made.c_str());
    return false;
}

// A new name: the picture is written beside it and then takes the name, so that a failure or a
// kill leaves no part of it under the name.
bool write_new_file(const std::wstring& target, std::size_t name_start,
                    const std::vector<std::uint8_t>& bytes)
{
    std::wstring temporary;
    file_handle file(create_temporary(target.substr(0, name_start), temporary));
    // A folder that takes no new file, a missing folder or a full disk: a plain write fails too.
    if (!file.is_open()) return false;
    if (!write_flushed(file, bytes)) {
        file.close();
        discard_temporary(temporary);
        return false;
    }

    // The name is claimed by a new, empty file, so that the rename replaces nothing that stands
    // there unseen: a symbolic link to a file not yet made.
    file_handle claim(
        CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!claim.is_open()) {
        const bool unseen_file_stands_there = GetLastError() == ERROR_FILE_EXISTS;
        discard_temporary(temporary);
        return unseen_file_stands_there && write_through_dangling_link(target, bytes);
    }
    claim.close();
    if (replace_by_rename(temporary, target)) return true;

    // A folder that takes new names but lets none go or be renamed: the claimed file is written as
    // a plain write writes a new one.
    discard_temporary(temporary);
    claim.reset(open_for_writing(target));
    if (claim.is_open() && write_in_place(claim, bytes)) return true;
    claim.close();
    discard_temporary(target);
    return false;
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
    // another program's open without leave to write, a folder of that name).
    file_handle existing(open_for_writing(target));
    if (!existing.is_open()) {
        return GetLastError() == ERROR_FILE_NOT_FOUND && write_new_file(target, name_start, bytes);
    }
    if (is_read_only(existing.get())) return false;

    // A plain write goes through a symbolic link to the file it names; so does the save, which
    // would otherwise put a file in the link's place.
    std::size_t final_name_start = 0;
    std::wstring final_target = final_path_of(existing.get(), final_name_start);
    if (!final_target.empty()) {
        target = std::move(final_target);
        name_start = final_name_start;
    }
    return write_over_existing(existing, target, name_start, bytes);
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
