// One frame of the boss: the freeze flash, the fight's start, the hover
// boss's phases, the gun's aim, then movement and attacks by kind.
#include "bosses/boss_behaviour.hpp"

#include <cmath>

#include "bosses/boss.hpp"

namespace fw {

namespace {

constexpr float FLASH_WHITE_TIME = 4;  // parts are set back to white this long after a freeze
constexpr float HOVER_PHASE_TIME = 5;
constexpr float PI = 3.1415927f;
constexpr float AIM_TURN = 90;  // the guns are drawn pointing up

void count_flash(float dt) {
    BossState& b = *boss_state;
    if (b.boss_flash_time == NO_FLASH) return;
    b.boss_flash_time += dt;
    if (b.boss_flash_time < FLASH_WHITE_TIME) tint_boss(sf::Color::White);
}

// The fight starts once the player is inside the arena.
void test_fight_start(sf::Vector2f p) {
    BossState& b = *boss_state;
    if (b.boss_kind == BOSS_STEAM_TANK && p.x > TANK_FIGHT_LINE) b.boss_health = TANK_HEALTH;
    if (b.boss_kind == BOSS_HOVER && p.y < HOVER_FIGHT_Y && p.x > HOVER_FIGHT_X)
        b.boss_health = HOVER_HEALTH;
}

void alternate_hover_phase(float dt) {
    BossState& b = *boss_state;
    if (b.boss_state != HOVER_LOW && b.boss_state != HOVER_HIGH) return;
    HoverBoss& hover = b.hover;
    hover.phase_timer -= dt;
    if (hover.phase_timer >= 0) return;
    b.boss_state = b.boss_state == HOVER_LOW ? HOVER_HIGH : HOVER_LOW;
    hover.phase_timer = HOVER_PHASE_TIME;
}

// The tank turns the cannon on the player's side, the hover boss its gun.
SpriteHandle aiming_part(sf::Vector2f p) {
    BossState& b = *boss_state;
    if (b.boss_kind == BOSS_HOVER) return b.hover.parts[HOVER_GUN];
    const bool player_left = b.tank.parts[TANK_TRACK]->getPosition().x > p.x;
    return b.tank.parts[player_left ? TANK_LEFT_CANNON : TANK_RIGHT_CANNON];
}

void aim_at(sf::Vector2f p) {
    SpriteHandle part = aiming_part(p);
    const sf::Vector2f c = part->getPosition();
    part->setRotation(std::atan2(p.y - c.y, p.x - c.x) * 180 / PI + AIM_TURN);
}

}  // namespace

void update_boss(sf::Vector2f p, float dt) {
    BossState& b = *boss_state;
    // Without a body (a kind that never fights, or a dead boss, whose parts
    // are gone and boxes zeroed) there is nothing to run and no fight to start.
    if (!boss_present()) return;
    count_flash(dt);
    if (b.boss_kind == BOSS_STEAM_TANK) think_tank(p, dt);
    if (b.boss_health == NO_FIGHT) {
        test_fight_start(p);
        return;
    }
    alternate_hover_phase(dt);
    aim_at(p);
    drive_boss(p, dt);
    boss_attack(p, dt);
}

void run_tracks_sound(bool on) {
    sf::Sound* sound = boss_state->tracks_sound;
    if (!sound) return;
    if (!on) {
        sound->stop();
    } else if (sound->getStatus() != sf::Sound::Playing) {
        sound->play();
    }
}

void drive_boss(sf::Vector2f p, float dt) {
    if (boss_state->boss_kind == BOSS_STEAM_TANK) drive_tank(p, dt);
    if (boss_state->boss_kind == BOSS_HOVER) drive_hover(p, dt);
}

void boss_attack(sf::Vector2f p, float dt) {
    if (boss_state->boss_kind == BOSS_STEAM_TANK) tank_attack(p, dt);
    if (boss_state->boss_kind == BOSS_HOVER) hover_attack(p, dt);
}

}  // namespace fw
