#include "core/scene_router.hpp"

#include <array>

#include "screens/splash.hpp"

namespace fw {

namespace {

void splash_key(const sf::Event::KeyEvent& key) {
    if (key.code == sf::Keyboard::Escape) switch_scene(SCENE_MENU);
}

// One row per scene, in SceneId order. A scene whose module has not been
// written yet has an empty row: it shows nothing and ignores its events.
const std::array<SceneRow, SCENE_COUNT> SCENE_TABLE = {{
    /* SCENE_SPLASH */ {init_splash, update_splash, splash_key, nullptr, nullptr},
    /* SCENE_MENU */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* SCENE_GAME */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* SCENE_SCORE */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* SCENE_SELECTION */ {nullptr, nullptr, nullptr, nullptr, nullptr},
}};

const SceneRow EMPTY_ROW{};

}  // namespace

const SceneRow& scene_row(SceneId id) {
    if (id < 0 || id >= SCENE_COUNT) return EMPTY_ROW;
    return SCENE_TABLE[id];
}

}  // namespace fw
