/*
 * Shows the save slots and lets the player page through, create, load, destroy and rename them.
 * create_slot_panel builds the texts once; after that the slot_files functions change the settings
 * record, and refresh_slot_panel copies the record back into the texts. A click is matched against
 * the highlight that slot_panel_hover painted, so the hover has to come first. While naming is
 * set, keys edit typed_name, and the fill of the name box records whether that name may be
 * confirmed.
 */
#include "screens/slot_panel.hpp"

#include <optional>
#include <string>

#include "core/render_list.hpp"
#include "core/settings.hpp"
#include "core/storage_notice.hpp"
#include "screens/hover.hpp"
#include "screens/main_menu.hpp"
#include "screens/name_keyboard.hpp"
#include "screens/screen_text.hpp"
#include "screens/slot_files.hpp"
#include "screens/slot_name_text.hpp"

namespace fw {

namespace {

constexpr unsigned PANEL_TEXT_SIZE = 50;
constexpr float PANEL_TEXT_DEPTH = 1;
constexpr float NAME_BOX_DEPTH = 2;
const sf::Color VALID_NAME_FILL = sf::Color::Green;
const sf::Color INVALID_NAME_FILL = sf::Color::Red;
constexpr std::array<const char*, 3> LEVEL_LABELS = {"Level 1: ", "Level 2: ", "Level 3: "};

TextHandle panel_text(const std::string& string, sf::Vector2f position) {
    return make_text(string, PANEL_TEXT_SIZE, position, PANEL_TEXT_DEPTH, NORMAL_COLOUR);
}

// An index past the end gives an empty string, which blanks the unused rows of the last page.
std::string listed_name(int index) {
    const auto& names = settings.slot_names;
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
}

// The texts that light up under the pointer and can be clicked.
std::array<TextHandle, 13> hover_texts(SlotPanel& p) {
    return {p.slot_texts[0],  p.slot_texts[1],  p.slot_texts[2],  p.slot_texts[3], p.slot_texts[4],
            p.level_texts[0], p.level_texts[1], p.level_texts[2], p.prev_text,     p.next_text,
            p.destroy_text,   p.load_text,      p.new_text};
}

// Never 0, so turn_page can divide by it: no names give 1 page, 7 names give 7 / 5 + 1 = 2.
int page_count() {
    return static_cast<int>(settings.slot_names.size()) / SLOTS_PER_PAGE + 1;
}

// What a key does to the typed name.
struct NameKey {
    // IGNORED is the default, so an empty NameKey stands for a key without effect; character has a
    // meaning for CHARACTER alone.
    enum Kind { IGNORED, CHARACTER, ERASE, CONFIRM } kind = IGNORED;
    char character = 0;
};

// Relies on SFML numbering letters and digits in unbroken runs: the key C lies 2 after A and gives
// 'A' + 2. Shift is not looked at, so letters come out as capitals.
NameKey map_name_key(int code) {
    if (code >= sf::Keyboard::A && code <= sf::Keyboard::Z)
        return {NameKey::CHARACTER, static_cast<char>('A' + code - sf::Keyboard::A)};
    if (code >= sf::Keyboard::Num0 && code <= sf::Keyboard::Num9)
        return {NameKey::CHARACTER, static_cast<char>('0' + code - sf::Keyboard::Num0)};
    if (code >= sf::Keyboard::Numpad0 && code <= sf::Keyboard::Numpad9)
        return {NameKey::CHARACTER, static_cast<char>('0' + code - sf::Keyboard::Numpad0)};
    if (code == sf::Keyboard::Space) return {NameKey::CHARACTER, ' '};
    if (code == sf::Keyboard::BackSpace || code == sf::Keyboard::Delete) return {NameKey::ERASE};
    if (code == sf::Keyboard::Enter) return {NameKey::CONFIRM};
    return {};
}

// The colour is more than a display: confirm_name reads it back as the verdict. The loaded slot's
// own name does not count as taken, so leaving it unchanged stays valid.
void colour_name_box(SlotPanel& p, const std::string& typed) {
    const bool valid = !typed.empty() && !slot_name_taken(typed);
    p.name_box->setFillColor(valid ? VALID_NAME_FILL : INVALID_NAME_FILL);
}

void confirm_name(SlotPanel& p) {
    const std::string typed = p.typed_name;
    const bool wanted = !typed.empty() && p.name_box->getFillColor() == VALID_NAME_FILL;
    StoreFault fault = StoreFault::NONE;
    // A name that is not wanted leaves fault at NONE. So does an unchanged name whose file exists,
    // as rename_slot returns before it touches the disk.
    if (wanted) rename_slot(typed, &fault);
    tell_storage_fault(StoreAction::RENAME, fault);
    // Sets typed_name back to the listed name, so a refused rename shows the old name again.
    refresh_slot_panel();
    p.naming = false;
    show_name_keyboard(false);
    p.name_box->setFillColor(sf::Color::Transparent);
}

void turn_page(SlotPanel& p, int step) {
    // Stepping back from page 0 needs its own case, because % keeps the sign in C++: -1 % 3 is -1,
    // not 2. With 12 names the pages are 0 to 2; back from 0 gives 2, next from 2 gives 0.
    if (step < 0 && p.list_page == 0)
        p.list_page = static_cast<int>(settings.slot_names.size()) / SLOTS_PER_PAGE;
    else
        p.list_page = (p.list_page + step) % page_count();
    refresh_slot_panel();
}

// The chosen one of the five listed names, or none.
std::optional<int> chosen_slot_text(const SlotPanel& p) {
    for (int i = 0; i < SLOTS_PER_PAGE; ++i)
        if (is_highlighted(*p.slot_texts[i])) return i;
    return std::nullopt;
}

}  // namespace

void create_slot_panel() {
    // The list is read before the texts are made, since the rows below are filled from it.
    tell_storage_fault(StoreAction::LOAD, list_slots());
    SlotPanel& p = slot_panel.get();
    p = SlotPanel{};
    for (int i = 0; i < SLOTS_PER_PAGE; ++i) {
        p.slot_texts[i] = panel_text("", {500, 400 + 50.0f * i});
        show_slot_name(*p.slot_texts[i], listed_name(i), SLOT_LIST_TEXT_WIDTH);
    }
    p.prev_text = panel_text("back", {500, 350});
    p.next_text = panel_text("next", {700, 350});
    p.destroy_text = panel_text("Destroy", {40, 400});
    p.load_text = panel_text("Load", {40, 450});
    p.new_text = panel_text("New", {40, 500});
    p.name_text = panel_text("", {40, 330});
    p.unlocked_text = panel_text("Unlocked : ", {40, 600});
    for (int i = 0; i < 3; ++i)
        p.level_texts[i] = panel_text(LEVEL_LABELS[i], {40, 650 + 50.0f * i});
    auto box = std::make_unique<sf::RectangleShape>(sf::Vector2f(400, 50));
    box->setPosition(40, 350);
    box->setFillColor(sf::Color::Transparent);
    box->setOutlineThickness(1);
    // The render list takes over the box; name_box merely refers to it.
    p.name_box = add_drawable(std::move(box), NAME_BOX_DEPTH);
    // The keyboard has to exist before show_slot_panel, which hides it too.
    create_name_keyboard();
    show_slot_panel(false);
}

// Hiding makes the colours fully transparent and keeps the objects. Either way the texts lose
// their highlight until the next hover.
void show_slot_panel(bool visible) {
    SlotPanel& p = slot_panel.get();
    sf::Color colour = NORMAL_COLOUR;
    if (!visible) colour.a = 0;
    for (TextHandle t : hover_texts(p)) t->setFillColor(colour);
    p.name_text->setFillColor(colour);
    p.unlocked_text->setFillColor(colour);
    p.name_box->setOutlineColor(colour);
    show_name_keyboard(visible && p.naming);
}

void refresh_slot_panel() {
    SlotPanel& p = slot_panel.get();
    for (int i = 0; i < SLOTS_PER_PAGE; ++i)
        show_slot_name(*p.slot_texts[i], listed_name(SLOTS_PER_PAGE * p.list_page + i),
                       SLOT_LIST_TEXT_WIDTH);
    for (int i = 0; i < 3; ++i)
        p.level_texts[i]->setString(LEVEL_LABELS[i] +
                                    std::to_string(settings.progress.best_scores[i]));
    p.unlocked_text->setString("Unlocked: " + std::to_string(settings.progress.unlocked_levels));
    // Takes the whole file name, not the shortened settings.slot_name, so that an unchanged name
    // still equals loaded_slot_file when slot_name_taken compares them.
    p.typed_name = slot_loaded() ? listed_name(settings.current_slot) : std::string();
    show_slot_name(*p.name_text, p.typed_name, NAME_BOX_TEXT_WIDTH);
}

void slot_panel_hover(sf::Vector2f point) {
    SlotPanel& p = slot_panel.get();
    for (TextHandle t : hover_texts(p)) hover_colour(*t, NORMAL_COLOUR, HIGHLIGHT_COLOUR, point);
    hover_colour(*p.unlocked_text, NORMAL_COLOUR, HIGHLIGHT_COLOUR, point);
    name_keyboard_hover(point);
}

void add_slot_panel_entries(MenuEntries& entries) {
    SlotPanel& p = slot_panel.get();
    for (TextHandle t : p.slot_texts) add_shown_text(entries, t);
    for (TextHandle t : {p.prev_text, p.next_text, p.destroy_text, p.load_text, p.new_text})
        add_shown_text(entries, t);
    // Offered under the same condition as in slot_panel_click, where the box opens for a loaded
    // slot alone.
    if (slot_loaded()) entries.push_back({p.name_box->getGlobalBounds(), {}});
    add_name_keyboard_entries(entries);
}

int slot_panel_click(sf::Vector2f point) {
    SlotPanel& p = slot_panel.get();
    // The on-screen keys come first: they lie outside the name box, and the test below would
    // otherwise take the click as leaving it.
    if (p.naming && name_keyboard_click()) return 0;  // a key typed, the name still open
    if (main_menu->menu_page == PAGE_PLAY && slot_loaded()) {
        p.naming = strictly_inside(p.name_box->getGlobalBounds(), point) ? 1 : 0;
        if (p.naming) p.name_box->setFillColor(VALID_NAME_FILL);
        show_name_keyboard(p.naming);
    }
    if (slot_loaded() && is_highlighted(*p.destroy_text)) {
        tell_storage_fault(StoreAction::DELETE, destroy_slot());
        refresh_slot_panel();
    }
    if (is_highlighted(*p.new_text)) {
        tell_storage_fault(StoreAction::SAVE, create_slot());
        refresh_slot_panel();
        return 0;
    }
    if (is_highlighted(*p.next_text)) {
        turn_page(p, +1);
        return 0;
    }
    if (is_highlighted(*p.load_text)) {
        if (!slot_loaded()) {
            // create_slot also loads what it creates, so slot_loaded afterwards tells whether the
            // file was written.
            tell_storage_fault(StoreAction::SAVE, create_slot());
            refresh_slot_panel();
        }
        // Without a slot on disk nothing won could be kept: no game starts.
        return slot_loaded() ? 1 : 0;
    }
    if (is_highlighted(*p.prev_text)) {
        turn_page(p, -1);
        return 0;
    }
    if (const auto chosen = chosen_slot_text(p)) {
        // Row 3 on page 2 is slot 3 + 5 * 2 = 13. An empty row gives an index past the list and
        // loads nothing.
        const int index = *chosen + SLOTS_PER_PAGE * p.list_page;
        if (index < static_cast<int>(settings.slot_names.size())) load_slot(index);
        refresh_slot_panel();
    }
    return 0;
}

void type_slot_name(const sf::Event::KeyEvent& key) {
    SlotPanel& p = slot_panel.get();
    if (!p.naming) return;
    const NameKey action = map_name_key(key.code);
    std::string& typed = p.typed_name;
    switch (action.kind) {
        case NameKey::IGNORED:
            return;
        case NameKey::CONFIRM:
            confirm_name(p);
            // Leaves before the repaint at the end, which would colour the box that confirm_name
            // has just made transparent.
            return;
        case NameKey::CHARACTER:
            // The limit counts decoded characters, not bytes, so a two-byte letter in a file name
            // uses one place of the ten.
            if (decoded_slot_name(typed).getSize() < TYPED_NAME_MAX) typed += action.character;
            break;
        case NameKey::ERASE:
            // Cuts from the start of the last character to the end, so no half of a multi-byte
            // sequence stays behind.
            if (!typed.empty()) typed.erase(last_character_start(typed));
            break;
    }
    show_slot_name(*p.name_text, typed, NAME_BOX_TEXT_WIDTH);
    colour_name_box(p, typed);
}

}  // namespace fw
