// The layers behind the first picture that hides what lies behind it (the
// sky, the parallax and the back wall) draw the same texels from frame to
// frame while the camera holds still, as it does through a boss fight, where
// the back wall alone fills the larger pass. Once they have stood still for
// a frame the pass keeps a copy of them and then starts each frame from it,
// copied texel for texel, instead of drawing them again.
#pragma once

#include <cstdint>
#include <vector>

#include "core/render_list.hpp"
#include "core/world_pass.hpp"

namespace fw {

// Everything the drawing of nodes [0, last] into area depends on, as bytes;
// empty when one of them is of a kind the key does not describe (only
// sprites and pictures are). Written into key, whose room is reused from
// frame to frame, so a frame's key allocates nothing once warm.
void static_layers_key(const std::vector<RenderNode>& nodes, std::size_t last,
                       const WorldPassArea& area, float light, std::vector<std::uint8_t>& key);

// Puts the kept copy into the pass when it was kept under key; false when it
// was not (or the renderer cannot copy textures), and the layers are drawn.
bool restore_static_layers(const std::vector<std::uint8_t>& key, const WorldPassArea& area);
// After the layers were drawn under key: keeps a copy when they stood still
// since the last frame. Call once a frame, restored or not.
void note_static_layers(const std::vector<std::uint8_t>& key, const WorldPassArea& area,
                        bool drawn);
// A scene ends: its textures may go, and another's take their addresses.
void forget_static_layers();

}  // namespace fw
