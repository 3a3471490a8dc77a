// Helpers shared by the screen tests: start a scene from a clean program
// state and point, hover, click and type through the router as a player would.
#pragma once

#include <gtest/gtest.h>

#include <SFML/Graphics/Text.hpp>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "core/settings.hpp"
#include "game/game_scene.hpp"
#include "level/level.hpp"
#include "screens/score_screen.hpp"
#include "support/harness.hpp"

namespace fw::test {

inline void reset_screens_state() {
    // The general reset goes first, so the values set below hold whatever it leaves behind.
    reset_program_state();
    current_level = 0;
    weapon.main_weapon = MAIN_NONE;
    weapon.secondary_weapon = SECONDARY_NONE;
    final_player_health = 10;
}

inline sf::Vector2i centre_of(const sf::Text& text) {
    const sf::FloatRect b = text.getGlobalBounds();
    return {static_cast<int>(b.left + b.width / 2), static_cast<int>(b.top + b.height / 2)};
}

inline void point_at(sf::Vector2i p) {
    route_event(move_event(p.x, p.y));
}

inline void click_at(sf::Vector2i p, sf::Mouse::Button button = sf::Mouse::Left) {
    // The move has to come before the click: the screens act on what the pointer was last seen
    // over, and a click alone does not update that.
    point_at(p);
    route_event(click_event(button, p.x, p.y));
}

inline void click_text(const sf::Text& text, sf::Mouse::Button button = sf::Mouse::Left) {
    click_at(centre_of(text), button);
}

inline void press(sf::Keyboard::Key key) {
    route_event(key_event(key));
}

inline std::string shown(const sf::Text& text) {
    return text.getString();
}

inline std::vector<unsigned char> game_sav() {
    return read_bytes(work_directory() / "Game.sav");
}

inline float float_at(const std::vector<unsigned char>& bytes, std::size_t offset) {
    std::uint32_t v = 0;
    // Builds the value from the low byte up, so the host's byte order does not matter. A file that
    // is too short makes at() throw instead of reading past the end.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes.at(offset + i)) << (8 * i);
    float f;
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow.
    std::memcpy(&f, &v, 4);
    return f;
}

// Reads four bytes, lowest first: DC 05 00 00 gives 0x05DC, or 1500.
inline std::int32_t int_at(const std::vector<unsigned char>& bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes.at(offset + i)) << (8 * i);
    return static_cast<std::int32_t>(v);
}

inline std::filesystem::path saves() {
    return work_directory() / "Saves";
}

inline void put_slot_file(const std::string& name, const std::vector<unsigned char>& bytes) {
    // Does nothing when the folder is already there, so several slots can be put down one after
    // another.
    std::filesystem::create_directories(saves());
    write_bytes(saves() / name, bytes);
}

// The first byte is the number of unlocked levels, and the last twelve are three 32-bit best
// scores, all zero.
inline const std::vector<unsigned char> NEW_SLOT_BYTES = {1, 1, 0, 0, 0, 0, 0, 0,
                                                          0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace fw::test
