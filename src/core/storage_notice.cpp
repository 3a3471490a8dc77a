/*
 * Turns a failed disk action into a line at the foot of the screen and fades it out again.
 * tell_storage_fault gathers new messages in the shared storage_notice, rebuilds the drawn text
 * from the whole list and restarts its clock. update_storage_notice advances that clock by the
 * frame time and derives the opacity from it.
 */
#include "core/storage_notice.hpp"

#include <array>
#include <memory>

#include "core/render_list.hpp"
#include "core/resources.hpp"

namespace fw {

namespace {

constexpr unsigned NOTICE_TEXT_SIZE = 40;
constexpr float NOTICE_OUTLINE = 3;
constexpr float NOTICE_FOOT = 1040;  // the baseline's height on the 1080-pixel screen
constexpr float SCREEN_MIDDLE = 960;
// The menus' own orange, outlined so it reads over the game's pictures too.
const sf::Color NOTICE_COLOUR{255, 165, 0, 255};
const sf::Color NOTICE_OUTLINE_COLOUR{40, 20, 0, 255};

// Indexed by StoreAction, so the order must follow the enum: DELETE is 2.
constexpr std::array<const char*, 4> ACTION_WORDS = {"Cannot save", "Cannot rename",
                                                     "Cannot delete", "Cannot load"};
// Indexed by StoreFault.
constexpr std::array<const char*, 8> FAULT_REASONS = {
    "",
    "the disk is full",
    "the disk is read-only",
    "the game may not write to its folder",
    "Saves is not a folder",
    "the save folder leads outside the game's folder",
    "the disk refused the file",
    "the game's data folder cannot be made",
};

TextHandle make_notice_text() {
    auto text = std::make_unique<sf::Text>();
    if (const sf::Font* font = game_font()) text->setFont(*font);
    text->setCharacterSize(NOTICE_TEXT_SIZE);
    text->setOutlineThickness(NOTICE_OUTLINE);
    return add_drawable(std::move(text), NOTICE_DEPTH);
}

// Bottom-centred on the screen, however many lines it holds.
void place_notice(sf::Text& text) {
    // The bounds depend on the string, so this runs after setString. They need not start at 0,
    // hence left and top enter the origin.
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(bounds.left + bounds.width / 2, bounds.top + bounds.height);
    text.setPosition(SCREEN_MIDDLE, NOTICE_FOOT);
}

void set_notice_alpha(sf::Text& text, float alpha) {
    const auto a = static_cast<sf::Uint8>(255 * alpha);
    sf::Color fill = NOTICE_COLOUR, outline = NOTICE_OUTLINE_COLOUR;
    fill.a = outline.a = a;
    text.setFillColor(fill);
    text.setOutlineColor(outline);
}

bool already_told(const std::string& told, const std::string& message) {
    // The newline added to both makes a match end where a line ends, so a message that merely
    // begins a longer line does not count as told.
    return (told + "\n").find(message + "\n") != std::string::npos;
}

}  // namespace

std::string storage_message(StoreAction action, StoreFault fault) {
    return std::string(ACTION_WORDS[static_cast<int>(action)]) + ": " +
           FAULT_REASONS[static_cast<int>(fault)];
}

void tell_storage_fault(StoreAction action, StoreFault fault) {
    if (stored(fault)) return;
    StorageNotice& notice = storage_notice.get();
    const std::string message = storage_message(action, fault);
    if (already_told(notice.told, message)) return;
    notice.told += notice.told.empty() ? message : "\n" + message;
    if (!notice.text) notice.text = make_notice_text();
    notice.text->setString(notice.told);
    place_notice(*notice.text);
    set_notice_alpha(*notice.text, 1);
    // A different fault brings a half-faded notice back in full, its earlier lines included.
    notice.age = 0;
}

void update_storage_notice(float dt) {
    if (!storage_notice.alive() || !storage_notice->text) return;
    StorageNotice& notice = storage_notice.get();
    notice.age += dt;
    const float fading = (notice.age - NOTICE_SHOWN_SECONDS) / NOTICE_FADE_SECONDS;
    // At age 4.25 fading is 0.25 and the opacity 0.75, which becomes alpha 191; from age 5 on it
    // is 0.
    set_notice_alpha(*notice.text, fading <= 0 ? 1 : fading >= 1 ? 0 : 1 - fading);
}

}  // namespace fw
