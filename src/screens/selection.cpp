/*
 * Runs the three-page choice of level, main weapon and secondary weapon that comes before a game.
 * One set of tabs, frames and pictures is created at the start and re-dressed whenever a page is
 * shown. A frame's state is stored nowhere but in its texture rectangle: hover and click read it
 * back through frame_look and change it by setting another rectangle. The choices themselves live
 * in current_level and weapon, outside the screen, so they survive page changes. Clicks rely on
 * the look or colour left by the last hover, except on tabs and on an already chosen weapon, which
 * are tested against the pointer.
 */
#include "screens/selection.hpp"

#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"
#include "core/sounds.hpp"
#include "level/level.hpp"
#include "screens/hover.hpp"
#include "screens/jukebox.hpp"
#include "screens/screen_text.hpp"

namespace fw {

// Looked up as 1 + CHOICE_COUNT * page + choice, so the order matters: levels take 1 to 3, main
// weapons 4 to 6, secondary weapons 7 and 8. The railgun, choice 0 of page 1, is 1 + 3 * 1 + 0 =
// 4.
const std::array<std::string_view, DESCRIPTION_COUNT> descriptions = {
    "",
    "The new cog on the block\n\n\nWalk 'round the\nfactories and find yer\nway to the docks.",
    "Savery in the sky with\nballons\n\n\nNow on a flagship, ye\nmust reach the top to\nensure "
    "ye can leave\nwhen it docks.",
    "Unused level\n",
    "Railgun\n\nDamage=\n\nThe gun of the common\nman, shoots fast bullets\nthat can take "
    "out\nmost foes.",
    "Steam powered axe\n\nDamage=\n\nThanks to steam\npropulsion axes are back\non the menu! "
    "With now\nboosted hits it can shred\nall yer foes.",
    "Mi-steel launcher\n\nDamage=\n\nShoots a semi-steel beam\nthat sticks in walls,\nshould it "
    "hit one.",
    "Kamikaze drone\n\nWhile pretty costly in\nsteam, this drone can\nreach niches and blow\nthem "
    "up for ye!",
    "Coldbreath\n\nHelp your ennemies\n\"cool\" down with this\ncold projectile.",
    ""};

namespace {

constexpr float SHEET_SCALE = 8;
constexpr float OVERLAY_DEPTH = 1000;
constexpr float FRAME_DEPTH = 60;
constexpr float PICTURE_DEPTH = 50;
constexpr float TEXT_DEPTH = 5;
constexpr float NAV_LETTER_SPACING = 11.5f;
constexpr unsigned NAV_TEXT_SIZE = 70;
constexpr unsigned DESCRIPTION_SIZE = 50;

// A rectangle of a sprite sheet, in texture pixels (sf::IntRect is not a
// literal type, so the tables keep their own).
struct SheetRect {
    int left, top, width, height;
    // Implicit, so table entries can go straight to setTextureRect.
    operator sf::IntRect() const { return {left, top, width, height}; }
};

constexpr std::array<SheetRect, 3> TAB_LOOKS = {
    {{0, 0, 18, 18}, {18, 0, 18, 18}, {36, 0, 18, 18}}};  // at rest, hovered, current
enum TabLook : int { TAB_REST = 0, TAB_HOVER, TAB_CURRENT };

// Indexed by FrameLook. The rectangles must differ from each other and from NO_PICTURE, because
// frame_look recognises a state by comparing them.
constexpr std::array<SheetRect, 4> FRAME_LOOKS = {
    {{112, 0, 56, 18}, {112, 18, 56, 18}, {112, 36, 56, 18}, {112, 54, 56, 18}}};
// frame_look loops over every look below LOOK_NONE, so each needs a rectangle here.
static_assert(FRAME_LOOKS.size() == LOOK_NONE);

// An empty rectangle draws nothing, and on a frame it reads back as LOOK_NONE, which hover, click
// and the menu entries all pass over.
constexpr SheetRect NO_PICTURE{0, 0, 0, 0};
// Pictures by page and choice; the secondary page has two choices.
constexpr std::array<std::array<SheetRect, CHOICE_COUNT>, SELECTION_PAGE_COUNT> PICTURES = {{
    {{{0, 0, 56, 18}, {0, 18, 56, 18}, {0, 36, 56, 18}}},
    {{{56, 0, 56, 18}, {56, 18, 56, 18}, {56, 36, 56, 18}}},
    {{{0, 54, 56, 18}, {56, 54, 56, 18}, {0, 0, 0, 0}}},
}};
// Slots from this number up are blanked by lay_out_choices, so the zero entries ending the last
// rows of the tables around it are filler.
constexpr std::array<int, SELECTION_PAGE_COUNT> CHOICES_ON_PAGE = {3, 3, 2};

const std::array<std::array<sf::Vector2f, CHOICE_COUNT>, SELECTION_PAGE_COUNT> CHOICE_POSITIONS = {{
    {{{512, 248}, {512, 440}, {512, 632}}},
    {{{512, 248}, {512, 440}, {512, 632}}},
    {{{512, 312}, {512, 568}, {0, 0}}},
}};

// Centres of the tabs, at y = 376, 632 and 888.
sf::Vector2f tab_position(int i) {
    return {72, 376 + 256.0f * i};
}

SpriteHandle sheet_sprite(const sf::Texture* texture, SheetRect rect, sf::Vector2f position,
                          float depth) {
    SpriteHandle sprite = make_sprite(texture, position, SHEET_SCALE, depth);
    sprite->setTextureRect(rect);
    // The origin is the middle of the rectangle, so positions on this screen name centres; a 56 by
    // 18 picture gets (28, 9). It is in texture pixels, before scaling.
    sprite->setOrigin(rect.width / 2.0f, rect.height / 2.0f);
    return sprite;
}

TextHandle nav_text(const char* string, sf::Vector2f position) {
    TextHandle text = make_text(string, NAV_TEXT_SIZE, position, TEXT_DEPTH, NORMAL_COLOUR);
    text->setLetterSpacing(NAV_LETTER_SPACING);
    return text;
}

void set_look(sf::Sprite& frame, FrameLook look) {
    frame.setTextureRect(FRAME_LOOKS[look]);
}

// Levels unlock in order, by count: with 2 unlocked, choices 0 and 1 are open. Weapons have one
// bit each: a mask of 5 opens choices 0 and 2 but not 1.
bool unlocked(int page, int choice) {
    const SlotProgress& p = settings.progress;
    switch (page) {
        case SELECT_LEVEL:
            return choice < p.unlocked_levels;
        case SELECT_MAIN_WEAPON:
            return (p.main_weapons >> choice) & 1;
        default:
            return (p.secondary_weapons >> choice) & 1;
    }
}

// The choice held for page: the level index, or the weapon number - 1
// (-1 when no weapon is chosen).
int held_choice(int page) {
    switch (page) {
        case SELECT_LEVEL:
            return current_level;
        case SELECT_MAIN_WEAPON:
            return weapon.main_weapon - 1;
        default:
            return weapon.secondary_weapon - 1;
    }
}

// The inverse of held_choice: weapons are stored as choice + 1, so passing -1 stores 0, no weapon.
void hold_choice(int page, int choice) {
    switch (page) {
        case SELECT_LEVEL:
            current_level = choice;
            break;
        case SELECT_MAIN_WEAPON:
            weapon.main_weapon = static_cast<MainWeapon>(choice + 1);
            break;
        default:
            weapon.secondary_weapon = static_cast<SecondaryWeapon>(choice + 1);
            break;
    }
}

// The index isn't checked; callers pass NO_DESCRIPTION or an index built from a page and a choice
// on it.
void describe(int index) {
    selection_screen->description_text->setString(std::string(descriptions[index]));
}

// Resets each frame to available, locked or blank, which wipes any hover or chosen mark from the
// page before. A locked choice shows its frame without the picture.
void lay_out_choices(SelectionScreen& s, int page) {
    for (int j = 0; j < CHOICE_COUNT; ++j) {
        sf::Sprite& frame = *s.choice_frames[j];
        sf::Sprite& item = *s.choice_items[j];
        frame.setPosition(CHOICE_POSITIONS[page][j]);
        item.setPosition(CHOICE_POSITIONS[page][j]);
        if (j >= CHOICES_ON_PAGE[page]) {
            frame.setTextureRect(NO_PICTURE);
            item.setTextureRect(NO_PICTURE);
        } else if (unlocked(page, j)) {
            set_look(frame, LOOK_AVAILABLE);
            item.setTextureRect(PICTURES[page][j]);
        } else {
            set_look(frame, LOOK_LOCKED);
            item.setTextureRect(NO_PICTURE);
        }
    }
}

// Marks the held choice and describes it. The test map (level index 3) has
// no frame and no description of its own: nothing is marked and the
// description stays empty until a listed level is picked.
void show_held_choice(SelectionScreen& s, int page) {
    const int held = held_choice(page);
    if (held < 0 || held >= CHOICES_ON_PAGE[page]) {
        describe(NO_DESCRIPTION);
        return;
    }
    describe(1 + CHOICE_COUNT * page + held);
    set_look(*s.choice_frames[held], LOOK_CHOSEN);
}

// Releases the earlier choice before marking the new one, so the page has one chosen frame at
// most. Locked choices can't get here: click_choices requires LOOK_HOVER, and selection_hover
// gives that only to available frames.
void choose(SelectionScreen& s, int page, int j) {
    for (SpriteHandle frame : s.choice_frames)
        if (frame_look(*frame) == LOOK_CHOSEN) set_look(*frame, LOOK_AVAILABLE);
    set_look(*s.choice_frames[j], LOOK_CHOSEN);
    hold_choice(page, j);
    describe(1 + CHOICE_COUNT * page + j);
}

// The frame returns to available even with the pointer still on it; the next mouse move lights it
// again.
void withdraw(SelectionScreen& s, int page, int j) {
    set_look(*s.choice_frames[j], LOOK_AVAILABLE);
    hold_choice(page, -1);
    describe(NO_DESCRIPTION);
}

void click_choices(SelectionScreen& s, sf::Vector2f point) {
    const int page = s.selection_page;
    for (int j = 0; j < CHOICE_COUNT; ++j) {
        const sf::Sprite& frame = *s.choice_frames[j];
        if (frame_look(frame) == LOOK_HOVER) {
            choose(s, page, j);
            return;
        }
        // Hovering leaves a chosen frame's look alone, so the look can't tell whether the pointer
        // is on it and the point is tested instead. Levels are excluded: a level can be replaced
        // by another but not withdrawn.
        if (page != SELECT_LEVEL && frame_look(frame) == LOOK_CHOSEN &&
            strictly_inside(frame.getGlobalBounds(), point)) {
            withdraw(s, page, j);
            return;
        }
    }
}

void play_selection_music() {
    const int track = settings.menu_track;
    // Also keeps the index within MENU_MUSIC_PATHS.
    if (track < 0 || track >= MENU_TRACK_COUNT) return;  // a stray number plays nothing
    add_music(MENU_MUSIC_PATHS[track], MENU_MUSIC_VOLUME, true);
}

}  // namespace

MenuEntries selection_entries() {
    SelectionScreen& s = selection_screen.get();
    MenuEntries entries;
    for (SpriteHandle tab : s.page_tabs)
        if (tab) entries.push_back({tab->getGlobalBounds(), {}});
    // Locked and blank frames are left out, so the gamepad highlight can't stop on them. The
    // chosen one stays in, because clicking it withdraws a weapon. The empty second member means
    // no slide action, so the pad clicks these entries instead of stepping them.
    for (SpriteHandle frame : s.choice_frames) {
        if (!frame) continue;
        const FrameLook look = frame_look(*frame);
        if (look != LOOK_NONE && look != LOOK_LOCKED)
            entries.push_back({frame->getGlobalBounds(), {}});
    }
    add_shown_text(entries, s.forward_text);
    add_shown_text(entries, s.backward_text);
    return entries;
}

// Reads a frame's state back from the rectangle set_look gave it; a blanked frame matches none and
// yields LOOK_NONE.
FrameLook frame_look(const sf::Sprite& frame) {
    for (int look = 0; look < LOOK_NONE; ++look)
        if (frame.getTextureRect() == sf::IntRect(FRAME_LOOKS[look]))
            return static_cast<FrameLook>(look);
    return LOOK_NONE;
}

void init_selection_screen() {
    SelectionScreen& s = selection_screen.get();
    s = SelectionScreen{};
    set_background(load_texture("Assets/Sprites/menu_background.png"), SHEET_SCALE);
    make_sprite(load_texture("Assets/Sprites/selection_menu_overlay.png"), {0, 0}, SHEET_SCALE,
                OVERLAY_DEPTH);
    const sf::Texture* buttons = load_texture("Assets/Sprites/selection_menu_buttons.png");
    const sf::Texture* icons = load_texture("Assets/Sprites/selection_menu_icons.png");
    for (int i = 0; i < SELECTION_PAGE_COUNT; ++i) {
        s.page_tabs[i] = sheet_sprite(buttons, TAB_LOOKS[TAB_REST], tab_position(i), FRAME_DEPTH);
        // Icons sit side by side in their texture, 16 pixels apart, in page order.
        s.page_icons[i] =
            sheet_sprite(icons, SheetRect{16 * i, 0, 16, 16}, tab_position(i), PICTURE_DEPTH);
    }
    const sf::Texture* sheet = load_texture("Assets/Sprites/selection_menu_sprites.png");
    // The rectangle and position are placeholders that lay_out_choices replaces, but the size
    // counts: the origin is computed here once, and every frame look and picture shares the 56 by
    // 18 size, so each stays centred.
    for (int j = 0; j < CHOICE_COUNT; ++j) {
        s.choice_frames[j] = sheet_sprite(sheet, FRAME_LOOKS[LOOK_AVAILABLE], {0, 0}, FRAME_DEPTH);
        s.choice_items[j] =
            sheet_sprite(sheet, PICTURES[SELECT_MAIN_WEAPON][0], {0, 0}, PICTURE_DEPTH);
    }
    play_selection_music();
    s.description_text = make_text("", DESCRIPTION_SIZE, {936, 96}, TEXT_DEPTH, sf::Color::White);
    s.forward_text = nav_text("next", {830, 840});
    s.backward_text = nav_text("menu", {1410, 840});
    // Must come after all sprites and texts exist, since it dereferences them. It also replaces
    // the two navigation labels given above.
    show_selection_page(SELECT_LEVEL);
}

void show_selection_page(int page) {
    // A page out of range is ignored and the current one stays.
    if (page < 0 || page >= SELECTION_PAGE_COUNT) return;
    SelectionScreen& s = selection_screen.get();
    s.selection_page = page;
    s.forward_text->setString(page == SELECT_SECONDARY ? "Play" : "Next");
    s.backward_text->setString(page == SELECT_LEVEL ? "MENU" : "Back");
    for (int i = 0; i < SELECTION_PAGE_COUNT; ++i)
        s.page_tabs[i]->setTextureRect(TAB_LOOKS[i == page ? TAB_CURRENT : TAB_REST]);
    // The layout goes first, as it resets every frame and would erase the mark that
    // show_held_choice puts on the held one.
    lay_out_choices(s, page);
    show_held_choice(s, page);
}

void selection_hover(const sf::Event::MouseMoveEvent& move) {
    SelectionScreen& s = selection_screen.get();
    const sf::Vector2f point(static_cast<float>(move.x), static_cast<float>(move.y));
    hover_colour(*s.forward_text, NORMAL_COLOUR, HIGHLIGHT_COLOUR, point);
    hover_colour(*s.backward_text, NORMAL_COLOUR, HIGHLIGHT_COLOUR, point);
    for (int i = 0; i < SELECTION_PAGE_COUNT; ++i) {
        // The current tab keeps its own look whether or not the pointer is over it.
        if (i == s.selection_page) continue;
        const bool over = strictly_inside(s.page_tabs[i]->getGlobalBounds(), point);
        s.page_tabs[i]->setTextureRect(TAB_LOOKS[over ? TAB_HOVER : TAB_REST]);
    }
    for (SpriteHandle frame : s.choice_frames) {
        const FrameLook look = frame_look(*frame);
        // Only these two looks alternate with the pointer. Chosen, locked and blank frames are
        // left alone, otherwise hovering would lose the choice or make a locked one selectable.
        if (look != LOOK_AVAILABLE && look != LOOK_HOVER) continue;
        const bool over = strictly_inside(frame->getGlobalBounds(), point);
        set_look(*frame, over ? LOOK_HOVER : LOOK_AVAILABLE);
    }
}

// Navigation texts come first, then tabs, then choices, and a hit ends the handling. Without those
// returns, a click that turned the page would go on to be tested against the new page's frames.
void selection_click(const sf::Event::MouseButtonEvent& button) {
    if (button.button != sf::Mouse::Left) return;
    SelectionScreen& s = selection_screen.get();
    const sf::Vector2f point(static_cast<float>(button.x), static_cast<float>(button.y));
    const int page = s.selection_page;
    // Changing the page replaces the label's string but not its colour, so further clicks without
    // moving the pointer keep stepping through the pages and finally start the game.
    if (is_highlighted(*s.forward_text)) {
        if (page == SELECT_SECONDARY)
            switch_scene(SCENE_GAME);
        else
            show_selection_page(page + 1);
        return;
    }
    if (is_highlighted(*s.backward_text)) {
        if (page == SELECT_LEVEL)
            switch_scene(SCENE_MENU);
        else
            show_selection_page(page - 1);
        return;
    }
    // Tabs jump straight to any page, in either direction, without requiring a choice on the pages
    // skipped.
    for (int i = 0; i < SELECTION_PAGE_COUNT; ++i) {
        if (strictly_inside(s.page_tabs[i]->getGlobalBounds(), point)) {
            show_selection_page(i);
            return;
        }
    }
    click_choices(s, point);
}

void selection_key(const sf::Event::KeyEvent& key) {
    if (key.code == sf::Keyboard::Escape) switch_scene(SCENE_MENU);
}

}  // namespace fw
