// Times a frame's clear and present, and a whole 640 x 480 picture save beside one plain fwrite
// of the same number of bytes to the same folder and beside a plain write that is flushed and
// renamed over the target as the save's is; and the encoding of each screen depth alone.
// Prints its figures; asserts nothing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/dxlib.hpp"
#include "platform/win32/bmp.hpp"
#include "platform/win32/library.hpp"

namespace {

constexpr int frames = 200;
constexpr int saves = 20;

class stopwatch {
public:
    stopwatch()
    {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    double milliseconds() const
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 /
               static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_;
    LARGE_INTEGER start_;
};

std::string folder_of_temp_files()
{
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    return temp;
}

long file_size(const std::string& name)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data)) return -1;
    return static_cast<long>(data.nFileSizeLow);
}

// Written, flushed to disk and moved over the target in one step, as the picture save does.
bool write_flushed_and_renamed(const std::string& name, const std::vector<char>& bytes)
{
    const std::string temporary = name + ".tmp";
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size() && FlushFileBuffers(file);
    const bool closed = CloseHandle(file) != FALSE;
    return whole && closed &&
           MoveFileExA(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// The best of several runs: the least disturbed by the rest of the machine.
template <typename Step>
double best_of(int runs, Step step)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        stopwatch watch;
        if (!step()) return -1;
        best = std::min(best, watch.milliseconds());
    }
    return best;
}

// The best of several runs of each step, the steps taken in turn within each run, so that a
// slower spell of the disk falls on all of them alike. -1 for a step that failed.
std::vector<double> best_of_interleaved(int runs, const std::vector<std::function<bool()>>& steps)
{
    std::vector<double> best(steps.size(), 1e300);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t index = 0; index < steps.size(); ++index) {
            if (best[index] < 0) continue;
            stopwatch watch;
            const bool done = steps[index]();
            best[index] = done ? std::min(best[index], watch.milliseconds()) : -1;
        }
    }
    return best;
}

}  // namespace

int main()
{
    dxlib::ChangeWindowMode(1);
    if (dxlib::InitLibrary() != 0) {
        std::printf("the library did not start (is there a display?)\n");
        return 1;
    }
    dxlib::SetDrawTarget(dxlib::back_buffer);

    stopwatch frame_watch;
    for (int frame = 0; frame < frames; ++frame) {
        dxlib::PumpMessages();
        dxlib::ClearDrawTarget();
        dxlib::PresentBackBuffer();
    }
    const double per_frame = frame_watch.milliseconds() / frames;

    const std::string folder = folder_of_temp_files();
    const std::string picture = folder + "screen_bench.bmp";
    const std::string plain = folder + "screen_bench_plain.bin";
    const dxwin::surface& target = *dxwin::draw_target();
    const std::vector<char> bytes(dxwin::bmp_file_size(target.layout, target.width, target.height), 0);
    const std::vector<double> best = best_of_interleaved(
        saves, {[&] { return dxlib::SaveScreenAsBmp(0, 0, 640, 480, picture.c_str()) == 0; },
                [&] {
                    return !dxwin::encode_bmp(target, {0, 0, target.width, target.height}).empty();
                },
                [&] {
                    std::FILE* file = std::fopen(plain.c_str(), "wb");
                    if (file == nullptr) return false;
                    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
                    return std::fclose(file) == 0 && written;
                },
                [&] { return write_flushed_and_renamed(plain, bytes); }});
    const double save = best[0];
    const double encode = best[1];
    const double write = best[2];
    const double replacing_write = best[3];
    const long size = file_size(picture);
    dxlib::EndLibrary();
    DeleteFileA(picture.c_str());
    DeleteFileA(plain.c_str());

    std::printf("clear and present, per frame:  %8.3f ms (%d frames)\n", per_frame, frames);
    std::printf("SaveScreenAsBmp 640 x 480:     %8.3f ms (%ld bytes, best of %d)\n", save, size, saves);
    std::printf("  of which encoding in memory: %8.3f ms (the rest: write, flush to disk, replace)\n",
                encode);
    std::printf("plain fwrite of as many bytes: %8.3f ms (best of %d)\n", write, saves);
    if (save > 0 && write > 0) std::printf("ratio save / write:            %8.2f\n", save / write);
    std::printf("write, flush, rename of as many: %6.3f ms (best of %d)\n", replacing_write, saves);
    if (save > 0 && replacing_write > 0)
        std::printf("ratio save / flushed write:    %8.2f (goal: at most 1.5)\n", save / replacing_write);
    struct named_layout {
        dxwin::pixel_layout layout;
        const char* name;
    };
    for (const named_layout depth : {named_layout{dxwin::pixel_layout::palette8, "8 bits"},
                                     named_layout{dxwin::pixel_layout::rgb565, "16 bits, 5:6:5"},
                                     named_layout{dxwin::pixel_layout::rgb555, "16 bits, 5:5:5"},
                                     named_layout{dxwin::pixel_layout::xrgb8888, "32 bits"}}) {
        const dxwin::surface screen(640, 480, depth.layout);
        const double milliseconds = best_of(saves, [&] {
            return !dxwin::encode_bmp(screen, {0, 0, 640, 480}).empty();
        });
        const double picture_bytes = static_cast<double>(dxwin::bmp_file_size(depth.layout, 640, 480));
        std::printf("encoding, %-14s        %8.3f ms (%.2f ns per picture byte)\n", depth.name, milliseconds,
                    milliseconds * 1e6 / picture_bytes);
    }
    return 0;
}
