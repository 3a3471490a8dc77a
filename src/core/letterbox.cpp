/*
 * Fits the logical screen into a target and maps between the two. letterbox_for works out the
 * covered size and its offset once in whole pixels; the viewport, the view and logical_point all
 * read that result, so drawing and pointer agree. Windowed placement reuses the same fit to size a
 * window within a work area.
 */
#include "core/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace fw {

sf::FloatRect Letterbox::viewport() const {
    const sf::Vector2f size(static_cast<float>(target_size.x), static_cast<float>(target_size.y));
    // An empty target would divide by zero below, so it gets the full viewport.
    if (size.x <= 0 || size.y <= 0) return {0, 0, 1, 1};
    return {static_cast<float>(offset.x) / size.x, static_cast<float>(offset.y) / size.y,
            static_cast<float>(shown.x) / size.x, static_cast<float>(shown.y) / size.y};
}

Letterbox letterbox_for(sf::Vector2u target_size) {
    // The smaller ratio lets both sides fit: 1280 x 1024 gives min(0.667, 0.948), so 1280 x 720 is
    // shown at offset (0, 152).
    const float scale = std::min(static_cast<float>(target_size.x) / LOGICAL_SCREEN_SIZE.x,
                                 static_cast<float>(target_size.y) / LOGICAL_SCREEN_SIZE.y);
    // The side that limits the scale is covered whole; the other is rounded
    // to whole pixels so the bars are even and the edges crisp.
    const sf::Vector2i shown(std::min(static_cast<int>(std::lround(LOGICAL_SCREEN_SIZE.x * scale)),
                                      static_cast<int>(target_size.x)),
                             std::min(static_cast<int>(std::lround(LOGICAL_SCREEN_SIZE.y * scale)),
                                      static_cast<int>(target_size.y)));
    const sf::Vector2i offset((static_cast<int>(target_size.x) - shown.x) / 2,
                              (static_cast<int>(target_size.y) - shown.y) / 2);
    return {target_size, offset, shown};
}

sf::Vector2f logical_point(const Letterbox& box, sf::Vector2i pixel) {
    // With nothing shown there is no scale to invert; (-1, -1) fails on_logical_screen.
    if (box.shown.x <= 0 || box.shown.y <= 0) return {-1, -1};
    return {static_cast<float>(pixel.x - box.offset.x) * LOGICAL_SCREEN_SIZE.x /
                static_cast<float>(box.shown.x),
            static_cast<float>(pixel.y - box.offset.y) * LOGICAL_SCREEN_SIZE.y /
                static_cast<float>(box.shown.y)};
}

bool on_logical_screen(sf::Vector2f point) {
    return point.x >= 0 && point.y >= 0 && point.x < LOGICAL_SCREEN_SIZE.x &&
           point.y < LOGICAL_SCREEN_SIZE.y;
}

sf::View logical_screen_view(const Letterbox& box) {
    sf::View view(sf::FloatRect(0, 0, LOGICAL_SCREEN_SIZE.x, LOGICAL_SCREEN_SIZE.y));
    view.setViewport(box.viewport());
    return view;
}

}  // namespace fw

namespace fw {

sf::IntRect windowed_placement(const sf::IntRect& work_area, const FrameExtents& frame) {
    const sf::Vector2i around(frame.left + frame.right, frame.top + frame.bottom);
    // Kept at 1 or more, since a frame larger than the work area would give a negative size that
    // wraps when cast to unsigned.
    const sf::Vector2u inside(static_cast<unsigned>(std::max(work_area.width - around.x, 1)),
                              static_cast<unsigned>(std::max(work_area.height - around.y, 1)));
    Letterbox fit = letterbox_for(inside);
    // Testing the width is enough because the fit keeps the aspect.
    if (fit.shown.x > static_cast<int>(LOGICAL_SCREEN_SIZE.x))
        fit.shown = {static_cast<int>(LOGICAL_SCREEN_SIZE.x),
                     static_cast<int>(LOGICAL_SCREEN_SIZE.y)};
    // A 1920 x 1040 area with a 40-pixel title bar leaves 1920 x 1000 inside, so 1778 x 1000 is
    // shown and the frame starts 71 pixels in.
    const sf::Vector2i outer = fit.shown + around;
    return {work_area.left + (work_area.width - outer.x) / 2,
            work_area.top + (work_area.height - outer.y) / 2, fit.shown.x, fit.shown.y};
}

}  // namespace fw
