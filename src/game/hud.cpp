/*
 * Draws its state entirely through sprites made once by create_hud: scale 0 hides a part,
 * HUD_SCALE shows it. create_hud has to come first, because the gauge and cog handles are used
 * without a null check. After that refresh_hud copies steam, player health and boss health into
 * texture rectangles, rotations and scales, and game_scene's intro_done decides whether it may
 * touch the boss bar.
 */
#include "game/hud.hpp"

#include "bosses/boss.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"

namespace fw {

namespace {

const sf::Vector2f GAUGE_POSITION{1710, -10};
const sf::Vector2f BOSS_BAR_POSITION{768, 80};
constexpr float COG_X = 90;
constexpr float COG_SPACING = 32;
constexpr float COG_Y = 90;

void scale_bars(float s) {
    Hud& h = *hud;
    if (h.boss_bar) h.boss_bar->setScale(s, s);
    if (h.boss_bar_fill) h.boss_bar_fill->setScale(s, s);
}

void scale_gauge_and_cogs(float s) {
    Hud& h = *hud;
    h.steam_gauge->setScale(s, s);
    for (SpriteHandle cog : h.health_cogs) cog->setScale(s, s);
}

}  // namespace

float boss_max_health_of(int boss_kind) {
    if (boss_kind == BOSS_STEAM_TANK) return 250;
    if (boss_kind == BOSS_HOVER) return 150;
    return 5;
}

// The cast drops the fraction: steam 50 of 100 gives 50 / 100 * 16 = frame 8.
int gauge_frame(float steam, float max_steam) {
    const int n = static_cast<int>(steam / max_steam * GAUGE_FRAMES);
    return n < 0 ? 0 : n;
}

// Rounds down to whole texels: health 125 of 250 gives 56.5, so 56.
int boss_bar_width(float health, float max_health) {
    return static_cast<int>(health / max_health * BOSS_BAR_TEXELS);
}

void create_hud() {
    Hud& h = *hud;
    h.steam_gauge =
        make_sprite(load_texture("Assets/Sprites/gauge.png"), GAUGE_POSITION, HUD_SCALE, HUD_DEPTH);
    h.steam_gauge->setTextureRect({0, 0, GAUGE_FRAME_SIZE, GAUGE_FRAME_SIZE});
    const sf::Texture* cog = load_texture("Assets/Sprites/health_cog.png");
    for (int i = 0; i < HEALTH_COG_COUNT; ++i) {
        h.health_cogs[i] = make_sprite(cog, {COG_X + COG_SPACING * static_cast<float>(i), COG_Y},
                                       HUD_SCALE, HUD_DEPTH);
    }
    // Read once here, so the boss kind must be set before the HUD is created.
    h.boss_max_health = boss_max_health_of(boss_state->boss_kind);
    h.boss_bar = make_sprite(load_texture("Assets/Sprites/boss_lifebar.png"), BOSS_BAR_POSITION, 0,
                             HUD_DEPTH);
    h.boss_bar_fill =
        make_sprite(load_texture("Assets/Sprites/boss_life.png"), BOSS_BAR_POSITION, 0, HUD_DEPTH);
}

void hide_hud() {
    scale_gauge_and_cogs(0);
    scale_bars(0);
}

void show_hud() {
    scale_gauge_and_cogs(HUD_SCALE);
    if (boss_fight_running()) scale_bars(HUD_SCALE);
}

void refresh_hud() {
    Hud& h = *hud;
    const Player& p = *player;
    const int n = gauge_frame(p.steam, p.max_steam);
    // Gauge frames are stacked downwards; frame 8 starts at texel row 256.
    h.steam_gauge->setTextureRect({0, GAUGE_FRAME_SIZE * n, GAUGE_FRAME_SIZE, GAUGE_FRAME_SIZE});
    for (int i = 0; i < HEALTH_COG_COUNT; ++i) {
        sf::Sprite& cog = *h.health_cogs[i];
        cog.setOrigin(16, 16);
        if (i < p.health) {
            cog.setRotation(COG_TURN * static_cast<float>(i));
        } else {
            cog.setScale(0, 0);  // health never comes back within a level
        }
    }
    // Without this return a running fight would scale the bar up during the opening.
    if (!game_scene->intro_done) return;
    if (!boss_fight_running()) {
        scale_bars(0);
        return;
    }
    scale_bars(HUD_SCALE);
    h.boss_bar_fill->setTextureRect(
        {0, 0, boss_bar_width(boss_state->boss_health, h.boss_max_health), BOSS_BAR_HEIGHT});
}

}  // namespace fw
