// The heads-up display: the steam gauge, one cog per health point and the
// boss's health bar, drawn in window pixels over the game.
#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <array>

#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

constexpr int HEALTH_COG_COUNT = 10;
constexpr int GAUGE_FRAMES = 16;  // frames 0 (empty) to 16 (full)
constexpr int GAUGE_FRAME_SIZE = 32;
constexpr float HUD_DEPTH = -10;
constexpr float HUD_SCALE = 5;
constexpr int BOSS_BAR_TEXELS = 113;  // the full fill's width in texture pixels
constexpr int BOSS_BAR_HEIGHT = 8;
constexpr float COG_TURN = 45;  // degrees between neighbouring cogs

struct Hud {
    SpriteHandle steam_gauge = nullptr;
    std::array<SpriteHandle, HEALTH_COG_COUNT> health_cogs{};
    SpriteHandle boss_bar = nullptr;
    SpriteHandle boss_bar_fill = nullptr;
    float boss_max_health = 5;  // by the boss kind
};

inline SceneScoped<Hud> hud;

// The full health of the boss kind, for the bar's fill.
float boss_max_health_of(int boss_kind);

void create_hud();
// Hidden during the opening.
void hide_hud();
// Shown when the opening ends; the bar only while a fight runs.
void show_hud();
void refresh_hud();

// Gauge frame for steam out of max_steam (0 when empty or below).
int gauge_frame(float steam, float max_steam);
// Fill width in texture pixels for a boss health.
int boss_bar_width(float health, float max_health);

}  // namespace fw
