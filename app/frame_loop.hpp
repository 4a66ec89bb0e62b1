#pragma once
// The last stage of a run: draws the glyph grid every frame and saves the picture once.
#include "app/app_context.hpp"

// Runs until Escape is down, the window has been closed or the user declines to retry a failed
// save. `cell_size` is never 0.
void run_frame_loop(app_context& context, const char* picture_name, int cell_size, int white);
