// The benchmark build's clock: adds up the time of each stage until the first save has ended and
// then writes the figures, in milliseconds, to "stage_times.txt" in the current folder.
#include <windows.h>

#include <array>
#include <cstdio>

#include "platform/win32/stage_clock.hpp"

namespace dxwin {

namespace {

struct stage_record {
    std::array<double, 5> milliseconds{};
    bool written = false;
};

stage_record& record()
{
    static stage_record stages;
    return stages;
}

long long counter_now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double counter_milliseconds(long long ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void write_figures(const stage_record& stages)
{
    std::FILE* file = std::fopen("stage_times.txt", "w");
    if (file == nullptr) return;
    const char* names[] = {"library_start", "joypad_discovery", "font_creation", "raster", "save"};
    for (std::size_t stage = 0; stage < stages.milliseconds.size(); ++stage) {
        std::fprintf(file, "%s %.3f\n", names[stage], stages.milliseconds[stage]);
    }
    std::fclose(file);
}

}  // namespace

stage_timer::stage_timer(start_stage stage) : stage_(stage), started_(counter_now()) {}

stage_timer::~stage_timer()
{
    stage_record& stages = record();
    if (stages.written) return;
    stages.milliseconds[static_cast<std::size_t>(stage_)] += counter_milliseconds(counter_now() - started_);
    if (stage_ == start_stage::save) {
        stages.written = true;
        write_figures(stages);
    }
}

}  // namespace dxwin
