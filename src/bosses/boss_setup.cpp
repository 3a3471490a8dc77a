// Assembling a boss from its part sprites at the map's boss point: the steam
// tank from six textures stacked on its track, the hover boss from one sheet.
#include <cstdint>

#include "bosses/boss.hpp"
#include "bosses/boss_behaviour.hpp"
#include "combat/hit_targets.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/sounds.hpp"

namespace fw {

namespace {

enum TankTexture : int {
    TEX_CARRIAGE,
    TEX_LAUNCHER,
    TEX_TRACK,
    TEX_STEAMTANK,
    TEX_CHAMBER,
    TEX_CANNON,
    TANK_TEXTURE_COUNT
};

struct TankTextureFile {
    const char* path;
    int fallback_width;  // the shipped art's size: the boss keeps its shape without it
    int fallback_height;
};

constexpr std::array<TankTextureFile, TANK_TEXTURE_COUNT> TANK_TEXTURES = {{
    {"Assets/Sprites/tank_carriage.png", 48, 12},
    {"Assets/Sprites/tank_missile_launcher.png", 16, 12},
    {"Assets/Sprites/tank_track.png", 64, 16},
    {"Assets/Sprites/tank_steamtank.png", 40, 24},
    {"Assets/Sprites/tank_chamber.png", 16, 16},
    {"Assets/Sprites/tank_cannon.png", 6, 20},
}};

// Which texture each of the eight parts wears.
constexpr std::array<TankTexture, TANK_PART_COUNT> TANK_PART_TEXTURES = {
    TEX_CARRIAGE, TEX_LAUNCHER, TEX_TRACK,   TEX_STEAMTANK,
    TEX_CHAMBER,  TEX_CANNON,   TEX_CHAMBER, TEX_CANNON,
};
constexpr float CANNON_REST_ANGLE = 90;  // the cannons lie over the chambers until they aim
constexpr float CHAMBER_RISE = 20;       // chambers and cannons sit this far above mid-track
constexpr float TANK_CANNON_TIMER = 1;
constexpr float TANK_MISSILE_TIMER = 1;

// Hit boxes: box i is the bounds of this part.
constexpr std::array<int, TANK_BOX_COUNT> TANK_BOX_PARTS = {3, 4, 6, 1};

struct HoverPart {
    int left, top, width, height;  // texture rectangle on the sheet
    float dx, dy;                  // offset from the boss point
};

constexpr const char* HOVER_SHEET = "Assets/Sprites/Boss_2.png";
constexpr std::array<HoverPart, HOVER_PART_COUNT> HOVER_PARTS = {{
    {32, 0, 4, 8, 0, -16},     // 0 the gun
    {0, 0, 20, 20, 0, -6},     // 1
    {16, 32, 80, 32, 0, 0},    // 2 the body
    {0, 32, 16, 16, 0, -32},   // 3 the stack on the hull, which slides out
    {64, 0, 18, 2, 0, -48},    // 4
    {48, 0, 4, 8, 0, -50},     // 5 plate
    {48, 18, 28, 7, 0, 7},     // 6 where grenades and the bomb leave
    {96, 32, 32, 32, -56, 0},  // 7
    {96, 0, 8, 32, -76, 16},   // 8 one-way platform
    {32, 16, 8, 4, -28, -32},  // 9 plate
    {96, 32, 32, 32, 56, 0},   // 10
    {96, 0, 8, 32, 0, 16},     // 11
    {96, 0, 8, 32, 76, 16},    // 12 one-way platform
    {32, 16, 8, 4, 32, -32},   // 13 plate
    {32, 16, 8, 4, -20, 4},    // 14 plate
    {32, 16, 8, 4, 20, 4},     // 15 plate
}};
constexpr std::array<int, HOVER_BOX_COUNT> HOVER_BOX_PARTS = {2, 4, 3, 6,  10, 7, 12,
                                                              8, 5, 9, 13, 14, 15};
constexpr float HOVER_SPEED_FACTOR = 1;
constexpr float HOVER_PHASE_TIMER = 2;
constexpr float HOVER_BOMB_TIMER = 0.5f;
constexpr float HOVER_SHOT_TIMER = 1;

float part_depth(int index) {
    return PART_DEPTH + PART_DEPTH_STEP * static_cast<float>(index);
}

// Origin at the middle of the bottom edge, so a part stands on its position.
SpriteHandle make_part(const sf::Texture* texture, sf::IntRect rect, sf::Vector2f at, int index) {
    SpriteHandle part = make_sprite(texture, at, 1, part_depth(index));
    part->setTextureRect(rect);
    const sf::FloatRect local = part->getLocalBounds();
    part->setOrigin(local.width / 2, local.height);
    return part;
}

template <std::size_t N, std::size_t M>
void take_hit_boxes(std::array<sf::FloatRect, N>& boxes, const std::array<int, N>& box_parts,
                    const std::array<SpriteHandle, M>& parts) {
    for (std::size_t i = 0; i < N; ++i) boxes[i] = parts[box_parts[i]]->getGlobalBounds();
}

void setup_steam_tank(sf::Vector2f p) {
    BossState& b = *boss_state;
    std::array<const sf::Texture*, TANK_TEXTURE_COUNT> texture{};
    std::array<sf::Vector2i, TANK_TEXTURE_COUNT> size{};
    for (int t = 0; t < TANK_TEXTURE_COUNT; ++t) {
        texture[t] = load_texture(TANK_TEXTURES[t].path);
        const TankTextureFile& file = TANK_TEXTURES[t];
        size[t] = texture[t] ? sf::Vector2i(texture[t]->getSize())
                             : sf::Vector2i(file.fallback_width, file.fallback_height);
    }
    const auto w = [&](TankTexture t) { return static_cast<float>(size[t].x / 2); };
    const float track_half = static_cast<float>(size[TEX_TRACK].y / 2);
    const float chamber_y = p.y - track_half - CHAMBER_RISE;
    const float left_chamber_x = p.x - w(TEX_CHAMBER) - w(TEX_STEAMTANK);
    const float right_chamber_x = p.x + w(TEX_CHAMBER) + w(TEX_STEAMTANK);
    const std::array<sf::Vector2f, TANK_PART_COUNT> at = {{
        {p.x, p.y - track_half},
        {p.x, p.y - track_half - static_cast<float>(size[TEX_CARRIAGE].y)},
        p,
        {p.x, p.y - static_cast<float>(size[TEX_TRACK].y)},
        {left_chamber_x, chamber_y},
        {left_chamber_x - w(TEX_CHAMBER), chamber_y},
        {right_chamber_x, chamber_y},
        {right_chamber_x + w(TEX_CHAMBER), chamber_y},
    }};
    SteamTank& tank = b.tank;
    for (int i = 0; i < TANK_PART_COUNT; ++i) {
        const TankTexture t = TANK_PART_TEXTURES[i];
        tank.parts[i] = make_part(texture[t], {0, 0, size[t].x, size[t].y}, at[i], i);
    }
    tank.parts[TANK_LEFT_CANNON]->setRotation(CANNON_REST_ANGLE);
    tank.parts[TANK_RIGHT_CANNON]->setRotation(-CANNON_REST_ANGLE);
    tank.cannon_timer = TANK_CANNON_TIMER;
    tank.missile_timer = TANK_MISSILE_TIMER;
    b.tank_mode = 0;
    take_hit_boxes(tank.hit_boxes, TANK_BOX_PARTS, tank.parts);
    b.boss_health = NO_FIGHT;
}

void setup_hover_boss(sf::Vector2f p) {
    BossState& b = *boss_state;
    reset_boss(BOSS_HOVER);
    // A missing sheet leaves the parts unpainted; their rectangles still give
    // the boss its shape and boxes, so the fight runs.
    const sf::Texture* sheet = load_texture(HOVER_SHEET);
    HoverBoss& hover = b.hover;
    for (int i = 0; i < HOVER_PART_COUNT; ++i) {
        const HoverPart& part = HOVER_PARTS[i];
        hover.parts[i] = make_part(sheet, {part.left, part.top, part.width, part.height},
                                   {p.x + part.dx, p.y + part.dy}, i);
    }
    b.tank_mode = 0;
    take_hit_boxes(hover.hit_boxes, HOVER_BOX_PARTS, hover.parts);
    b.boss_health = NO_FIGHT;
    b.boss_state = HOVER_UNFOLDING;
    hover.speed_factor = HOVER_SPEED_FACTOR;
    hover.phase_timer = HOVER_PHASE_TIMER;
    hover.edge_timer = 0;
    hover.bomb_timer = HOVER_BOMB_TIMER;
    hover.bomb_out = false;
    hover.shot_timer = HOVER_SHOT_TIMER;
    hover.plate_hits.fill(PLATE_HITS);
}

// A boss set up earlier in this level leaves nothing behind: its parts would
// otherwise stay on screen and its tracks sound in the registry.
void remove_earlier_boss() {
    BossState& b = *boss_state;
    reset_boss(b.boss_kind);
    remove_sound(b.tracks_sound);
}

void create_tracks_sound() {
    sf::Sound* sound = add_sound(load_sound_buffer(TRACKS_SOUND), TRACKS_SOUND_VOLUME, false);
    if (sound) sound->setLoop(true);
    boss_state->tracks_sound = sound;
}

}  // namespace

void setup_boss(int level, sf::Vector2f position) {
    remove_earlier_boss();
    BossState& b = *boss_state;
    b = BossState{};  // any kind but the two fighting ones has no body and no fight
    b.boss_flash_time = 0;
    b.boss_kind = static_cast<BossKind>(level + 1);  // past BOSS_HOVER: no body
    if (b.boss_kind == BOSS_STEAM_TANK) setup_steam_tank(position);
    if (b.boss_kind == BOSS_HOVER) setup_hover_boss(position);
    create_tracks_sound();
    enter_hit_target(TARGET_BOSS, hit_boss);  // shots find the boss from now on
}

}  // namespace fw
