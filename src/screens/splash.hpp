// The opening screen: the logo and the studio name, each cut in two pieces
// that join (the top swings down like a lid, the bottom slides in), hold for
// two seconds, then give way to the main menu.
#pragma once

#include <SFML/Graphics/Sprite.hpp>

#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

struct SplashState {
    SpriteHandle logo_top = nullptr;
    SpriteHandle logo_bottom = nullptr;
    SpriteHandle studio_top = nullptr;
    SpriteHandle studio_bottom = nullptr;
    bool splash_animating = false;  // while the pieces are joining
    float splash_hold = 0;          // seconds spent holding the joined pictures
};

inline SceneScoped<SplashState> splash;

void init_splash();
void update_splash(float dt);
// Puts a freshly cut pair into its starting pose around anchor.
void place_split_pieces(SpriteHandle top, SpriteHandle bottom, sf::Vector2f anchor);

}  // namespace fw
