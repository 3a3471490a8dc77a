/*
 * Spends real time as recorded frames: the caller keeps the unspent seconds between calls, and
 * each frame is paid for at its recorded length before it steps.
 */
#include "app/paced_playback.hpp"

#include "core/resources.hpp"

namespace fw {

namespace {

constexpr int MOST_FRAMES_PER_CALL = 8;
constexpr unsigned MARK_SIZE = 48;
const sf::Vector2f MARK_PLACE{48, 36};
const sf::Color MARK_COLOUR(220, 40, 30);

}  // namespace

void play_paced(Playback& playback, float real_seconds, float& owed_seconds) {
    owed_seconds += real_seconds;
    for (int i = 0; i < MOST_FRAMES_PER_CALL && !playback.ended(); ++i) {
        const float next = playback.frame_time();
        if (owed_seconds < next) return;
        owed_seconds -= next;
        playback.step();
    }
    // With 0.05 s frames, a debt still above 0.4 s after eight steps is dropped, so a long stall
    // is not made up in a burst.
    if (owed_seconds > MOST_FRAMES_PER_CALL * playback.frame_time()) owed_seconds = 0;
}

const sf::Text& replay_mark() {
    static sf::Text mark;
    if (mark.getString().isEmpty()) {
        if (const sf::Font* font = load_font(FONT_PATH)) mark.setFont(*font);
        mark.setString("REPLAY");
        mark.setCharacterSize(MARK_SIZE);
        mark.setFillColor(MARK_COLOUR);
        mark.setPosition(MARK_PLACE);
    }
    return mark;
}

}  // namespace fw
