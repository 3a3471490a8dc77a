/*
 * Builds boxes and elevators directly in the shared level and elevator_set, and runs weapon or
 * melee code one step at a time. The globals used here, such as player and game_sounds, must exist
 * before a helper touches them. Elevator shapes go through add_drawable, and the elevator's record
 * keeps the handles.
 */
#include "fixture.hpp"

#include <memory>

#include "combat/projectiles.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "game/weapons.hpp"
#include "level/elevators.hpp"
#include "level/level.hpp"
#include "support/harness.hpp"

namespace fw::test {

namespace {

RectangleHandle add_button(sf::Vector2f at) {
    auto shape = std::make_unique<sf::RectangleShape>(
        sf::Vector2f(ELEVATOR_BUTTON_SIZE, ELEVATOR_BUTTON_SIZE));
    shape->setPosition(at);
    return add_drawable(std::move(shape), 70);
}

}  // namespace

void add_box(sf::Vector2f at) {
    Box b;
    b.sprite = make_sprite(load_texture("Assets/Sprites/Box.png"), at, 1, 40);
    b.x = at.x;
    b.y = at.y;
    level->level_boxes.push_back(b);
}

int box_count() {
    return static_cast<int>(level->level_boxes.size());
}

int add_elevator(sf::Vector2f deck) {
    ElevatorSet& set = *elevator_set;
    Elevator& e = set.elevators[set.elevator_count];
    e.sprite = make_sprite(load_texture("Assets/Sprites/Elevator.png"),
                           {deck.x, deck.y - ELEVATOR_BUTTON_RISE}, 1, 70);
    auto deck_shape =
        std::make_unique<sf::RectangleShape>(sf::Vector2f(ELEVATOR_WIDTH, ELEVATOR_HEIGHT));
    deck_shape->setPosition(deck);
    e.platform = add_drawable(std::move(deck_shape), 70);
    e.up_button = add_button({deck.x, deck.y - ELEVATOR_BUTTON_RISE});
    // Subtracting the button size puts its right edge flush with the deck's right end.
    e.down_button =
        add_button({deck.x + ELEVATOR_WIDTH - ELEVATOR_BUTTON_SIZE, deck.y - ELEVATOR_BUTTON_RISE});
    e.stop_count = 2;
    // Smaller y is higher: a deck at 480 gets stops 480 and 416. The trailing zeros lie beyond
    // stop_count.
    e.stops = {deck.y, deck.y - 64, 0, 0};
    e.target_stop = 0;
    // Returns the old count, so the first elevator in an empty set gets index 0.
    return set.elevator_count++;
}

int one_shots_of(GameSound slot) {
    const GameSounds& g = *game_sounds;
    const sf::SoundBuffer* buffer = g.slots[slot].buffer;
    int n = 0;
    for (int i = 0; i < g.count; ++i) {
        // Without the null check, an unloaded slot would match sounds that have no buffer.
        if (buffer && g.one_shot_sounds[i]->getBuffer() == buffer) ++n;
    }
    return n;
}

void weapon_frame(float dt) {
    player->weapon = weapon;
    update_weapons(dt);
}

void melee_frame(float dt) {
    player->weapon = weapon;
    update_melee(dt);
}

}  // namespace fw::test
