/*
 * Moves the elevators, snaps distant ones closer to the player's height and turns button hits into
 * new targets. It all works on the shared elevator_set: a button changes target_stop, and
 * update_elevators then moves the deck towards it frame by frame. Stops are indexed from the
 * lowest up while y grows downward, so a higher index means a smaller y.
 */
#include "level/elevators.hpp"

#include <algorithm>

#include "level/push_out.hpp"

namespace fw {

namespace {

// The inner max keeps the upper bound at 0 for an elevator without stops, since std::clamp needs
// low <= high.
int clamp_stop(const Elevator& e, int stop) {
    return std::clamp(stop, 0, std::max(e.stop_count - 1, 0));
}

sf::Vector2f move_towards_stop(Elevator& e, float dt) {
    const sf::Vector2f q = e.platform->getPosition();
    const float s = e.stops[e.target_stop];
    if (q.y == s) return {0, 0};
    float v = q.y > s ? -ELEVATOR_SPEED * dt : ELEVATOR_SPEED * dt;
    // With dt 0.1 a step is 3.2 px; from y 750 to a stop at 752 it is cut to 2. The exact landing
    // matters because press_elevator_button compares y with the stop by ==.
    if (v * v > (s - q.y) * (s - q.y)) v = s - q.y;  // stop exactly on the stop
    e.platform->setPosition(q.x, q.y + v);
    return {0, v};
}

void place_attachments(Elevator& e) {
    const sf::Vector2f q = e.platform->getPosition();
    e.up_button->setPosition(q.x, q.y - ELEVATOR_BUTTON_RISE);
    e.down_button->setPosition(q.x + ELEVATOR_WIDTH - ELEVATOR_BUTTON_SIZE,
                               q.y - ELEVATOR_BUTTON_RISE);
    e.sprite->setPosition(q.x, q.y - ELEVATOR_BUTTON_RISE);
}

// Moves the deck alone; the buttons and the picture follow at the next place_attachments.
void jump_to_stop(Elevator& e, int stop) {
    e.target_stop = stop;
    e.platform->setPosition(e.platform->getPosition().x, e.stops[stop]);
}

// An elevator the player is well away from snaps one stop towards his height,
// so he never finds a shaft empty when he arrives.
void recall(Elevator& k, sf::Vector2f p) {
    const sf::FloatRect f = platform_rect(k);
    if (!(p.x < f.left - RECALL_LEFT_WIDTHS * f.width ||
          p.x > f.left + RECALL_RIGHT_WIDTHS * f.width))
        return;
    const int j = k.target_stop;
    const float stop = k.stops[j];
    // The midpoint to the neighbouring stop decides. With stops 2400, 1600, 416 and target 1, a
    // player below y 2000 brings the deck to 2400, and one above y 1008 brings it to 416.
    if (p.y > stop && j > 0) {
        if (p.y > stop + (k.stops[j - 1] - stop) * 0.5f) jump_to_stop(k, j - 1);
    } else if (p.y <= stop && j < k.stop_count - 1) {
        if (p.y < stop + (k.stops[j + 1] - stop) * 0.5f) jump_to_stop(k, j + 1);
    }
    k.target_stop = clamp_stop(k, k.target_stop);
}

}  // namespace

sf::Vector2f update_elevators(sf::FloatRect bounds, sf::Vector2f position, float dt) {
    ElevatorSet& set = *elevator_set;
    for (int i = 0; i < set.elevator_count; ++i) {
        Elevator& e = set.elevators[i];
        const sf::Vector2f d = move_towards_stop(e, dt);
        place_attachments(e);
        for (int k = 0; k < set.elevator_count; ++k) recall(set.elevators[k], position);
        if (touches(bounds, e.sprite->getGlobalBounds())) return d;
    }
    return {0, 0};
}

int press_elevator_button(sf::FloatRect rect) {
    ElevatorSet& set = *elevator_set;
    for (int i = 0; i < set.elevator_count; ++i) {
        Elevator& e = set.elevators[i];
        const bool standing = e.platform->getPosition().y == e.stops[e.target_stop];
        if (touches(rect, e.up_button->getGlobalBounds())) {
            // At the top stop the clamp leaves the target as it is, and the hit still returns 1.
            if (standing) e.target_stop = clamp_stop(e, e.target_stop + 1);
            return 1;
        }
        if (touches(rect, e.down_button->getGlobalBounds())) {
            if (standing) e.target_stop = clamp_stop(e, e.target_stop - 1);
            return 1;
        }
    }
    return 0;
}

}  // namespace fw
