// The desktop's application icons, drawn from the game's own window icon
// (the title cog): one square PNG per size of the hicolor theme, each in
// SIZExSIZE/apps/NAME.png under the output folder.
#pragma once

#include <array>
#include <string>

#include "canvas.hpp"

namespace fw::forge {

inline constexpr std::array<int, 7> ICON_SIZES = {16, 32, 48, 64, 128, 256, 512};

// The picture at size x size: pixel blocks kept sharp when enlarged, and
// colours averaged (by their coverage) when made smaller.
Canvas scale_icon(const Canvas& source, int size);
// Writes every size; returns how many files changed.
int write_icons(const std::string& source_dir, const std::string& out_dir, const std::string& name);

}  // namespace fw::forge
