// The program's scenes: the splash, the menu, the game, the score screen and
// the selection screen, each row in SceneId order, with the menus' gamepad
// steering run before every scene update.
#pragma once

#include "core/engine.hpp"

namespace fw {

const SceneTable& scene_table();

}  // namespace fw
