// Building blocks of the full-screen pictures: walls, windows, pipes,
// valves, dials and riveted panels, all in the shared palette.
#pragma once

#include <vector>

#include "canvas.hpp"
#include "outputs.hpp"

namespace fw::forge {

// An opaque workshop wall: brick below, iron panels above, soot and grime.
Canvas workshop_wall(int w, int h, int seed);
void window_pane(Canvas& c, int x, int y, int w, int h);
void boiler(Canvas& c, int x, int y, int w, int h);
// A copper pipe of the given thickness from (x, y), horizontal or vertical.
void pipe_run(Canvas& c, int x, int y, int length, bool horizontal, int thickness);
void valve(Canvas& c, int cx, int cy);
void pressure_dial(Canvas& c, int cx, int cy, int r);
void brass_panel(Canvas& c, int x, int y, int w, int h, Rgba inside);

void add_end_screen_jobs(std::vector<Job>& jobs);

}  // namespace fw::forge
