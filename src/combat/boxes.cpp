/*
 * Breaks at most one box per strike, paying and saving the score at once, while collision push-out
 * reads the same live list and leaves it unchanged.
 */
#include "combat/boxes.hpp"

#include "combat/game_sounds.hpp"
#include "core/render_list.hpp"
#include "core/settings.hpp"
#include "level/push_out.hpp"

namespace fw {

namespace {

void break_box(std::vector<Box>& boxes, std::size_t i) {
    settings.score += BOX_SCORE;
    save_settings();
    play_one_shot(SOUND_BOX_BREAK);
    // The sprite goes first, while boxes[i] still holds its handle; the copy below overwrites it.
    remove_drawable(boxes[i].sprite);
    // The last box takes the broken one's place, which changes the test order.
    boxes[i] = boxes.back();
    boxes.pop_back();
}

}  // namespace

sf::Vector2f hit_boxes(sf::FloatRect rect) {
    std::vector<Box>& boxes = level->level_boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!touches(rect, box_rect(boxes[i]))) continue;
        break_box(boxes, i);
        return {1, 1};
    }
    return {0, 0};
}

sf::Vector2f push_out_boxes(sf::FloatRect rect, int axis) {
    return push_out(rect, axis, level->level_boxes, box_rect);
}

}  // namespace fw
