// Game actions pressed through the scripted input, by their current binding.
#pragma once

#include "core/settings.hpp"

namespace fw::test {

// Holds or releases the key or mouse button bound to slot.
void hold(BindingSlot slot, bool down = true);

}  // namespace fw::test
