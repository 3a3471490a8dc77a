// What each scene does with its frame and its events: one row per scene.
#pragma once

#include <SFML/Window/Event.hpp>

#include "core/engine.hpp"

namespace fw {

struct SceneRow {
    void (*init)();                                       // run by switch_scene
    void (*update)(float dt);                             // once per frame
    void (*key_pressed)(const sf::Event::KeyEvent& key);  // a key went down
    void (*mouse_pressed)(const sf::Event::MouseButtonEvent& button);
    void (*mouse_moved)(const sf::Event::MouseMoveEvent& move);
};

// The row of a scene; null entries do nothing.
const SceneRow& scene_row(SceneId id);

}  // namespace fw
