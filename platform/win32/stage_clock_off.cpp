// The stage clock of the shipped program and the tests: it times nothing.
#include "platform/win32/stage_clock.hpp"

namespace dxwin {

stage_timer::stage_timer(start_stage stage) : stage_(stage), started_(0) {}

stage_timer::~stage_timer() = default;

}  // namespace dxwin
