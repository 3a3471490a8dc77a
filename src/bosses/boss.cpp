// What happens to a boss: hits on its boxes and which weapons they answer,
// the hover boss's armour plates, damage, death and the reward, the freeze
// tint, moving the whole machine, and the body the player is pushed out of.
#include "bosses/boss.hpp"

#include "bosses/boss_behaviour.hpp"
#include "combat/hit_kinds.hpp"
#include "combat/player_state.hpp"
#include "core/render_list.hpp"
#include "core/settings.hpp"
#include "level/push_out.hpp"

namespace fw {

namespace {

// Hit kinds a box answers with damage, as bit masks (bit k: hit kind k).
constexpr unsigned kinds(std::initializer_list<int> list) {
    unsigned mask = 0;
    for (const int k : list) mask |= 1u << k;
    return mask;
}
constexpr unsigned ANY = kinds({HIT_MISSILE, HIT_FREEZE, HIT_BULLET, HIT_MELEE, HIT_HEAVY});
constexpr unsigned CLOSE_OR_HEAVY = kinds({HIT_MELEE, HIT_HEAVY});
constexpr unsigned HEAVY = kinds({HIT_HEAVY});
constexpr unsigned ARMED = kinds({HIT_BULLET, HIT_MELEE, HIT_HEAVY});

// The tank's boiler takes everything; its chambers and launcher only blows.
constexpr std::array<unsigned, TANK_BOX_COUNT> TANK_BOX_KINDS = {ANY, CLOSE_OR_HEAVY,
                                                                 CLOSE_OR_HEAVY, CLOSE_OR_HEAVY};
// The hover boss's hull and struts need a blow, its gun mounts a heavy one;
// the stack on the hull and the armour plates give way to anything armed.
constexpr std::array<unsigned, HOVER_BOX_COUNT> HOVER_BOX_KINDS = {
    CLOSE_OR_HEAVY, HEAVY, ARMED, CLOSE_OR_HEAVY, HEAVY, HEAVY, CLOSE_OR_HEAVY,
    CLOSE_OR_HEAVY, ARMED, ARMED, ARMED,          ARMED, ARMED,
};

// Body boxes push the player; the rest are only targets.
constexpr int TANK_BODY_BOXES = 3;
constexpr int HOVER_BODY_BOXES = 8;
constexpr int HOVER_PASSABLE_BOX = 1;                       // never pushes
constexpr std::array<int, 2> HOVER_ONE_WAY_BOXES = {6, 7};  // stood on from above only

// Breaking plates slows the boss in single-precision steps: 1, 0.8, 0.6,
// 0.4, 0.2, and 0.2 stays (the rounding leaves it just above 0.2).
constexpr float PLATE_SLOWDOWN = 0.2f;
constexpr float PLATE_LOW_SLOWDOWN = 0.1f;
constexpr float PLATE_SLOWDOWN_FLOOR = 0.4f;
constexpr float PLATE_LOW_LIMIT = 0.2f;
constexpr std::array<int, HOVER_PLATE_COUNT> PLATE_PARTS = {5, 9, 13, 14, 15};

std::span<sf::FloatRect> live_hit_boxes() {
    BossState& b = *boss_state;
    if (b.boss_kind == BOSS_STEAM_TANK) return b.tank.hit_boxes;
    if (b.boss_kind == BOSS_HOVER) return b.hover.hit_boxes;
    return {};
}

sf::Color colour(const std::array<std::uint8_t, 4>& c) {
    return {c[0], c[1], c[2], c[3]};
}

void slow_down(HoverBoss& hover) {
    float& s = hover.speed_factor;
    if (s >= PLATE_SLOWDOWN_FLOOR) {
        s -= PLATE_SLOWDOWN;
    } else if (s <= PLATE_LOW_LIMIT) {
        s -= PLATE_LOW_SLOWDOWN;
    }
}

// Every touch wears a plate down, whatever struck it.
void wear_plate(HoverBoss& hover, int box) {
    const int plate = box - HOVER_FIRST_PLATE_BOX;
    if (plate < 0 || plate >= HOVER_PLATE_COUNT) return;
    int& hits = hover.plate_hits[plate];
    if (hits <= 0) return;
    hits -= 1;
    if (hits > 0) return;
    hover.parts[PLATE_PARTS[plate]]->setColor(colour(BROKEN_PLATE_TINT));
    slow_down(hover);
}

int first_touched_box(sf::FloatRect rect) {
    const std::span<const sf::FloatRect> boxes = boss_hit_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (touches(rect, boxes[i])) return static_cast<int>(i);
    }
    return -1;
}

bool is_one_way(int box) {
    return box == HOVER_ONE_WAY_BOXES[0] || box == HOVER_ONE_WAY_BOXES[1];
}

// A one-way box lifts a falling or standing player whose middle is above its
// upper quarter line; from below or the side it lets him through.
void push_up_one_way(sf::FloatRect& rect, const sf::FloatRect& box, sf::Vector2f& sum) {
    sf::FloatRect i;
    if (!overlap(rect, box, i)) return;
    if (i.height > i.width || player->velocity_y < 0) return;
    if (box.top + box.height / 4 <= rect.top + rect.height / 2) return;
    rect.top -= i.height;
    sum.y -= i.height;
}

}  // namespace

std::span<const SpriteHandle> boss_parts() {
    BossState& b = *boss_state;
    if (b.boss_kind == BOSS_STEAM_TANK) return b.tank.parts;
    if (b.boss_kind == BOSS_HOVER) return b.hover.parts;
    return {};
}

std::span<const sf::FloatRect> boss_hit_boxes() {
    return live_hit_boxes();
}

bool boss_present() {
    const std::span<const sf::FloatRect> boxes = boss_hit_boxes();
    return !boxes.empty() && boxes[0].height != 0;  // a dead boss's boxes are zeroed
}

bool boss_box_takes(int box, HitKind hit_kind) {
    if (hit_kind < HIT_MISSILE || hit_kind > HIT_HEAVY || box < 0) return false;
    const int kind = boss_state->boss_kind;
    unsigned mask = 0;
    if (kind == BOSS_STEAM_TANK && box < TANK_BOX_COUNT) mask = TANK_BOX_KINDS[box];
    if (kind == BOSS_HOVER && box < HOVER_BOX_COUNT) mask = HOVER_BOX_KINDS[box];
    return (mask >> hit_kind & 1u) != 0;
}

bool hit_boss(float damage, sf::FloatRect rect, HitKind hit_kind) {
    BossState& b = *boss_state;
    if (b.boss_health == NO_FIGHT) return false;
    const int box = first_touched_box(rect);
    if (box < 0) return false;
    if (hit_kind == HIT_FREEZE) {
        // The first freeze only makes the boss shudder.
        if (b.boss_flash_time == NO_FLASH) {
            flash_boss();
            return true;
        }
        b.boss_flash_time = 0;
    }
    if (b.boss_kind == BOSS_HOVER) wear_plate(b.hover, box);
    if (boss_box_takes(box, hit_kind)) damage_boss(damage);
    return true;
}

void damage_boss(float damage) {
    BossState& b = *boss_state;
    b.boss_health -= damage;
    // A hit while the tank stands and shoots sends it off to the far end.
    if (b.boss_kind == BOSS_STEAM_TANK && tank_standing_to_fire(b.tank_mode)) {
        const float x = b.tank.parts[TANK_TRACK]->getPosition().x;
        b.boss_state = x > TANK_RETREAT_SPLIT ? TANK_DRIVING_LEFT : TANK_DRIVING_RIGHT;
        b.tank.retreating = true;
    }
    if (b.boss_health > 0) return;
    settings.score += static_cast<std::int32_t>(BOSS_REWARD);
    save_settings();
    reset_boss(b.boss_kind);
}

void tint_boss(sf::Color c) {
    for (SpriteHandle part : boss_parts()) {
        if (part) part->setColor(c);  // a removed boss has none
    }
}

void flash_boss() {
    tint_boss(colour(FREEZE_TINT));
    boss_state->boss_flash_time = 0;
}

void reset_boss(int kind) {
    BossState& b = *boss_state;
    if (kind == b.boss_kind) {
        for (SpriteHandle part : boss_parts()) remove_drawable(part);  // null is ignored
        if (kind == BOSS_STEAM_TANK) b.tank.parts.fill(nullptr);
        if (kind == BOSS_HOVER) b.hover.parts.fill(nullptr);
        for (sf::FloatRect& box : live_hit_boxes()) box = {};
    }
    run_tracks_sound(false);  // the loop would otherwise outlive the boss
    b.boss_health = NO_FIGHT;
    b.boss_flash_time = NO_FLASH;
}

void move_boss(sf::Vector2f offset) {
    for (SpriteHandle part : boss_parts()) {
        if (part) part->move(offset);
    }
    for (sf::FloatRect& box : live_hit_boxes()) {
        box.left += offset.x;
        box.top += offset.y;
    }
}

sf::Vector2f push_out_boss_body(sf::FloatRect rect, int axis) {
    const BossState& b = *boss_state;
    const std::span<const sf::FloatRect> boxes = boss_hit_boxes();
    const bool hover = b.boss_kind == BOSS_HOVER;
    const int body = hover ? HOVER_BODY_BOXES : TANK_BODY_BOXES;
    sf::Vector2f sum{0, 0};
    for (int i = 0; i < body && i < static_cast<int>(boxes.size()); ++i) {
        if (hover && i == HOVER_PASSABLE_BOX) continue;
        if (hover && is_one_way(i)) {
            push_up_one_way(rect, boxes[i], sum);
        } else {
            push_out_step(rect, boxes[i], axis, sum);
        }
    }
    return sum;
}

}  // namespace fw
