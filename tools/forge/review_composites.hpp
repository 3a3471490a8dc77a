// Review-only pictures that put sprites together the way the game does
// (body with arm and weapon, the bosses assembled), so the contact sheet
// shows whether the pieces line up.
#pragma once

#include "outputs.hpp"

namespace fw::forge {

void add_review_composites(Outputs& out);

}  // namespace fw::forge
