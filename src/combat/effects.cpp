// The effects' creation at level start and their launches.
#include "combat/effects.hpp"

#include <cmath>

#include "combat/effect_sprites.hpp"
#include "combat/game_sounds.hpp"
#include "combat/projectiles.hpp"
#include "core/rect.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/sounds.hpp"

namespace fw {

namespace {

// A hidden effect sprite at the parking place, its origin at the centre.
SpriteHandle make_centred_effect(const sf::Texture* texture, float depth) {
    SpriteHandle sprite = make_sprite(texture, {0, 0}, 0, depth);
    // With the origin at the centre, later positions and rotations act on the middle of the
    // picture, so a turning drone or missile spins in place.
    sprite->setOrigin(centre_of(sprite->getLocalBounds()));
    return sprite;
}

}  // namespace

void create_secondary_effects() {
    EffectState& e = *effects;
    const sf::Texture* drone_texture = load_texture("Assets/Sprites/drone.png");
    e.cold_breath = ColdBreath{};
    e.cold_breath.sprite =
        make_centred_effect(load_texture("Assets/Sprites/cold_breath.png"), EFFECT_DEPTH);
    for (KamikazeDrone& d : e.drones) {
        // The whole record is reset before its handles are filled in, so no drone starts a level
        // still active or with an old age.
        d = KamikazeDrone{};
        d.sprite = make_centred_effect(drone_texture, EFFECT_DEPTH);
        d.sound = add_music(DRONE_SOUND, DRONE_SOUND_VOLUME, false);
    }
}

void create_boss_attack_effects() {
    EffectState& e = *effects;
    e.unlocating_bomb = UnlocatingBomb{};
    SpriteHandle bomb =
        make_sprite(load_texture("Assets/Sprites/UnlocatingBomb_boss.png"), {0, 0}, 0, BOMB_DEPTH);
    const sf::FloatRect local = bomb->getLocalBounds();
    // Position means the bottom edge's middle here, so the bomb drops from and bursts at its base
    // rather than its centre.
    bomb->setOrigin(local.left + local.width / 2, local.top + local.height);
    e.unlocating_bomb.sprite = bomb;
    const sf::Texture* missile = load_texture("Assets/Sprites/tank_ballistic_missile.png");
    for (BallisticMissile& m : e.missiles) {
        m = BallisticMissile{};
        m.sprite = make_centred_effect(missile, EFFECT_DEPTH);
    }
    const sf::Texture* marker = load_texture("Assets/Sprites/danger_zone.png");
    // Filled in step with the missiles: update_missiles and reset_missile pair marker and missile
    // by index.
    for (SpriteHandle& m : e.danger_markers) m = make_centred_effect(marker, EFFECT_DEPTH);
}

// Launched behind the player's shoulder, pointing straight up; its buzz
// starts from the beginning at every launch.
void launch_kamikaze_drone(sf::Vector2f p, int aim_facing) {
    for (KamikazeDrone& d : effects->drones) {
        // The first resting drone is taken; with all of them in flight the loop ends and nothing
        // is launched.
        if (d.active || !d.sprite) continue;
        if (d.sound) {
            d.sound->stop();
            d.sound->play();
        }
        d.active = true;
        d.age = 0;
        d.heading = DRONE_LAUNCH_HEADING;
        // Facing 1 puts the drone on the left: from p = (100, 200) it starts at (88, 176.5). Any
        // other value puts it on the right, at x = 112.
        const float side = aim_facing == 1 ? -DRONE_LAUNCH_SIDE : DRONE_LAUNCH_SIDE;
        show_effect(*d.sprite, {p.x + side, p.y - DRONE_LAUNCH_RISE});
        return;
    }
}

void launch_cold_breath(sf::Vector2f p, sf::Vector2f aim) {
    ColdBreath& b = effects->cold_breath;
    if (b.active || !b.sprite) return;
    const AimedShot shot = aim_shot(p, aim, COLD_BREATH_DROP, COLD_BREATH_FORWARD, 0);
    // The speed is split along the aim angle, so the puff moves at 100 whatever its direction;
    // angle 0 gives (100, 0).
    b.velocity = {COLD_BREATH_SPEED * std::cos(shot.angle),
                  COLD_BREATH_SPEED * std::sin(shot.angle)};
    show_effect(*b.sprite, shot.muzzle);
    // SFML rotates in degrees, while the angle is in radians for cos and sin.
    b.sprite->setRotation(shot.angle * DEGREES_PER_RADIAN);
    b.age = 0;
    b.active = true;
}

void launch_missile(sf::Vector2f launcher, float target_x, float floor_y) {
    for (BallisticMissile& m : effects->missiles) {
        // Only reset_missile makes a flying missile idle again, after it explodes or is shot down.
        if (m.state != MISSILE_IDLE || !m.sprite) continue;
        play_one_shot(SOUND_MISSILE_LAUNCH);
        show_effect(*m.sprite, launcher);
        m.target_x = target_x;
        m.floor_y = floor_y;
        // For this first second the missile cannot strike the boss that fires it; at 400 pixels
        // per second it rises about 400 before the turning height is tested.
        m.timer = MISSILE_LAUNCH_TIME;
        m.vertical_speed = -MISSILE_LAUNCH_SPEED;
        m.state = MISSILE_LAUNCH;
        return;
    }
}

// Expects a parked bomb: fuse and landed are not set here but rely on the fresh record or on
// burst_bomb having restored them.
void drop_bomb(sf::Vector2f position) {
    UnlocatingBomb& b = effects->unlocating_bomb;
    if (!b.sprite) return;
    show_effect(*b.sprite, position);
    b.vertical_speed = BOMB_FALL_SPEED;
}

bool bomb_parked() {
    SpriteHandle sprite = effects->unlocating_bomb.sprite;
    if (!sprite) return true;  // no level has made the bomb
    // Either coordinate under 3 is enough, so a bomb at (2, 500) also counts as parked and
    // update_bomb leaves it alone.
    return sprite->getPosition().x < BOMB_PARKED_BELOW ||
           sprite->getPosition().y < BOMB_PARKED_BELOW;
}

}  // namespace fw
