// Every screen the player meets, each opened from a clean program state in a
// moment worth drawing, with the texts on it that must be legible: shared by
// the tests that draw the screens.
#pragma once

#include <SFML/Graphics/Text.hpp>
#include <functional>
#include <vector>

#include "core/render_list.hpp"

namespace fw::test {

struct Shot {
    const char* name;
    std::function<void()> open;
    std::function<std::vector<TextHandle>()> texts;  // texts that must be legible
};

const std::vector<Shot>& screen_shots();

}  // namespace fw::test
