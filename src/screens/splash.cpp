/*
 * Plays the opening animation: two pictures, each cut into a tilted top piece and a bottom piece
 * pushed to the right, close up, stand still for a while and give way to the menu. init_splash
 * loads and places the pieces and has to run before update_splash, which is then called with the
 * seconds passed. The logo's rotation alone decides when both pictures are joined.
 */
#include "screens/splash.hpp"

#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"

namespace fw {

namespace {

struct SplashPicture {
    const char* path;
    sf::Vector2f anchor;
    float scale;
    int cut_row;  // the top piece ends after this texture row
};

const SplashPicture LOGO{"Assets/Sprites/LOGO_QUIRNEL_negatif_RVB.png", {1160, 540}, 0.25f, 500};
const SplashPicture STUDIO{"Assets/Sprites/studio.png", {760, 540}, 3.0f, 45};
constexpr float SPLASH_DEPTH = 1;
constexpr float START_TILT = -10;    // degrees, right end raised
constexpr float SLIDE_OFFSET = 100;  // the bottom piece starts this far right
constexpr float TILT_SPEED = 9;      // degrees per second
constexpr float SLIDE_RATE = 4;      // share of the remaining distance per second
constexpr float SNAP_ROTATION = 10;  // past 360 the rotation reads at most this
constexpr float HOLD_SECONDS = 2;

void cut_picture(const SplashPicture& picture, SpriteHandle& top, SpriteHandle& bottom) {
    const sf::Texture* texture = load_texture(picture.path);
    top = make_sprite(texture, picture.anchor, picture.scale, SPLASH_DEPTH);
    bottom = make_sprite(texture, picture.anchor, picture.scale, SPLASH_DEPTH);
    const sf::IntRect whole = top->getTextureRect();
    // The cuts meet without a gap: for the logo, rows 0 to 499 go to the top piece and row 500
    // onwards to the bottom one. They come before place_split_pieces, which measures the cut
    // pieces.
    top->setTextureRect({whole.left, whole.top, whole.width, picture.cut_row});
    bottom->setTextureRect(
        {whole.left, picture.cut_row, whole.width, whole.height - picture.cut_row});
    place_split_pieces(top, bottom, picture.anchor);
}

// Sets the exact end position, as the tilt may have run past level and the slide only ever nears
// the anchor.
void join_picture(const SplashPicture& picture, SpriteHandle top, SpriteHandle bottom) {
    const sf::FloatRect local = top->getLocalBounds();
    top->setRotation(0);
    top->setOrigin(local.width / 2, local.height);
    top->setPosition(picture.anchor);
    bottom->setPosition(picture.anchor);
}

void swing_picture(const SplashPicture& picture, SpriteHandle top, SpriteHandle bottom, float dt) {
    top->rotate(TILT_SPEED * dt);
    // Covers a share of what is left, so the slide slows down: with 100 pixels to go and dt 0.016
    // it moves 6.4.
    bottom->move((picture.anchor.x - bottom->getPosition().x) * dt * SLIDE_RATE, 0);
}

}  // namespace

void place_split_pieces(SpriteHandle top, SpriteHandle bottom, sf::Vector2f anchor) {
    const sf::FloatRect top_local = top->getLocalBounds();
    // The top piece turns about the left end of the seam. Local bounds ignore the scale, hence the
    // factor below: 400 wide at 0.25 puts the pivot 50 left of the anchor.
    top->setOrigin(0, top_local.height);
    top->setPosition(anchor.x - top_local.width * top->getScale().x / 2, anchor.y);
    top->setRotation(START_TILT);
    const sf::FloatRect bottom_local = bottom->getLocalBounds();
    bottom->setOrigin(bottom_local.width / 2, 0);
    // A relative move, so the bottom piece must already stand at the anchor.
    bottom->move(SLIDE_OFFSET, 0);
}

void init_splash() {
    SplashState& s = splash.get();
    s = SplashState{};
    set_background(load_texture("Assets/Sprites/fondNoir.png"), 8);
    cut_picture(LOGO, s.logo_top, s.logo_bottom);
    cut_picture(STUDIO, s.studio_top, s.studio_bottom);
    s.splash_animating = true;
}

void update_splash(float dt) {
    SplashState& s = splash.get();
    if (s.splash_animating) {
        // SFML reports rotation from 0 up to 360, so the tilt of -10 reads as 350. At 9 degrees
        // per second it passes 360 after about 1.1 seconds, reads near 0 and ends the swing.
        if (s.logo_top->getRotation() > SNAP_ROTATION) {
            swing_picture(LOGO, s.logo_top, s.logo_bottom, dt);
            swing_picture(STUDIO, s.studio_top, s.studio_bottom, dt);
            return;
        }
        join_picture(LOGO, s.logo_top, s.logo_bottom);
        join_picture(STUDIO, s.studio_top, s.studio_bottom);
        s.splash_animating = false;
        return;
    }
    if (s.splash_hold < HOLD_SECONDS) {
        s.splash_hold += dt;
        return;
    }
    switch_scene(SCENE_MENU);
}

}  // namespace fw
