// The program: the game's frame loop, or one of the replay commands.
#pragma once

#include "core/input.hpp"

namespace fw {

// Runs what the command line asks for and returns the process exit code:
// no arguments play the game; --replay FILE and --verify FILE play a replay.
int run_program(int argc, char** argv);

// The game's frame input reads source (the live state in the game) once per
// question per frame; tests install a scripted source here.
void install_frame_input(const InputSource* source);
// One frame of the game with frame time dt: the frame's input held still,
// the window's events routed (and recorded while a level is played), the
// update, the title page's idle count. Drawing and pacing are the caller's.
void run_frame(float dt);

}  // namespace fw
