#include "core/shape_outline.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fw {

namespace {

// The same arithmetic as the shape's own, in the same order: the outline's
// points must come out bit for bit the same.
sf::Vector2f normal_of(sf::Vector2f p1, sf::Vector2f p2) {
    sf::Vector2f normal(p1.y - p2.y, p2.x - p1.x);
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    if (length != 0.f) normal /= length;
    return normal;
}

float dot(sf::Vector2f a, sf::Vector2f b) {
    return a.x * b.x + a.y * b.y;
}

// The centre of the points' bounding box, where the shape's fill fans from.
sf::Vector2f centre_of_points(const std::vector<sf::Vector2f>& points) {
    float left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (const sf::Vector2f& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const float width = right - left, height = bottom - top;
    return {left + width / 2, top + height / 2};
}

}  // namespace

void draw_outline_alone(sf::RenderTarget& target, const sf::Shape& shape, sf::Color colour) {
    const std::size_t count = shape.getPointCount();
    const float thickness = shape.getOutlineThickness();
    if (count < 3 || thickness == 0) return;
    static std::vector<sf::Vector2f> points;  // reused from frame to frame
    static std::vector<sf::Vertex> strip;
    points.clear();
    for (std::size_t i = 0; i < count; ++i) points.push_back(shape.getPoint(i));
    const sf::Vector2f centre = centre_of_points(points);
    strip.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const sf::Vector2f p0 = points[(i + count - 1) % count], p1 = points[i],
                           p2 = points[(i + 1) % count];
        sf::Vector2f n1 = normal_of(p0, p1), n2 = normal_of(p1, p2);
        // Outwards, whichever way the points turn.
        if (dot(n1, centre - p1) > 0) n1 = -n1;
        if (dot(n2, centre - p1) > 0) n2 = -n2;
        const float factor = 1.f + (n1.x * n2.x + n1.y * n2.y);
        const sf::Vector2f normal = (n1 + n2) / factor;
        strip.emplace_back(p1, colour);
        strip.emplace_back(p1 + normal * thickness, colour);
    }
    strip.push_back(strip[0]);
    strip.push_back(strip[1]);
    sf::RenderStates states;
    states.transform = shape.getTransform();
    target.draw(strip.data(), strip.size(), sf::TriangleStrip, states);
}

}  // namespace fw
