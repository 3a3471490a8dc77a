// The mechanics painted into a level picture, so a player can see what the
// map's object layers do: vents and steam over rising air, arrows over
// pushes, a door at each exit, rails, call panels and signs at the shafts.
#pragma once

#include <string>
#include <vector>

#include "canvas.hpp"
#include "marks/mechanic_marks.hpp"

namespace fw::forge {

// The objects of a Tiled JSON map's top-level object layers that carry marks.
marks::MapObjects read_map_objects(const std::string& json_text, int level_index);
void paint_marks(Canvas& c, const std::vector<marks::Mark>& marks);

}  // namespace fw::forge
