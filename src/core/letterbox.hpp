// The game draws one logical screen of 1920 x 1080 pixels. A window of any
// other size shows it as large as it fits, centred, keeping its aspect, with
// black bars on the sides it does not fill; the pointer maps back through the
// same transform, so every position the scenes use stays a logical one.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace fw {

inline const sf::Vector2f LOGICAL_SCREEN_SIZE{1920.0f, 1080.0f};

// Where the logical screen lands in a target of a given size, in whole pixels.
struct Letterbox {
    sf::Vector2u target_size;
    sf::Vector2i offset;  // target pixel of the logical screen's top-left corner
    sf::Vector2i shown;   // target pixels the logical screen covers
    bool has_bars() const {
        return shown.x != static_cast<int>(target_size.x) ||
               shown.y != static_cast<int>(target_size.y);
    }
    // The covered part as a fraction of the target (a view's viewport).
    sf::FloatRect viewport() const;
};

Letterbox letterbox_for(sf::Vector2u target_size);

// A target pixel in logical coordinates; a pixel on a bar lands outside
// [0, 1920) x [0, 1080).
sf::Vector2f logical_point(const Letterbox& box, sf::Vector2i pixel);
bool on_logical_screen(sf::Vector2f point);

// The screen-space view: the whole logical screen, shown through the box.
sf::View logical_screen_view(const Letterbox& box);

}  // namespace fw

namespace fw {

// What a window manager adds around a window's inside (borders, title bar).
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const FrameExtents&) const = default;
};

// A windowed start: the largest inside of the logical screen's aspect whose
// frame fits the desktop's work area, at most the logical size, the frame
// centred in it. The position is the frame's top-left corner (where a window
// manager puts the frame of a window moved there), the size the inside's.
sf::IntRect windowed_placement(const sf::IntRect& work_area, const FrameExtents& frame = {});

}  // namespace fw
