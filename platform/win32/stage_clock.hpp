#pragma once
// The stage clock: how long each stage on the way to the first picture takes. The shipped program
// and the tests link a clock that does nothing (stage_clock_off.cpp); the benchmark build links
// one that records the time spent in each stage (stage_clock_recording.cpp).

namespace dxwin {

enum class start_stage {
    library_start,     // InitLibrary, the joypad discovery included
    joypad_discovery,  // finding the joypads at the start
    font_creation,     // face lookup and font creation of the font settings
    raster,            // drawing the glyphs of the frames before the first save
    save,              // the first picture save
};

// Counts the time from its construction to its destruction towards the stage.
class stage_timer {
public:
    explicit stage_timer(start_stage stage);
    ~stage_timer();
    stage_timer(const stage_timer&) = delete;
    stage_timer& operator=(const stage_timer&) = delete;

private:
    start_stage stage_;
    long long started_;
};

}  // namespace dxwin
