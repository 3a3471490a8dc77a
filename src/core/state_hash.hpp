// A 64-bit hash over values, in the order they are added: two runs that
// reach the same state give the same number, and a replay compares them.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace fw {

class StateHash {
  public:
    void bytes(const void* data, std::size_t size) {
        const auto* b = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= b[i];
            value_ *= 1099511628211ull;  // FNV-1a
        }
    }
    // Whole numbers and floats by their bits: a float that differs in its
    // last bit is another state.
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void add(T v) { bytes(&v, sizeof v); }
    void add(sf::Vector2f v) {
        add(v.x);
        add(v.y);
    }
    void add(const sf::FloatRect& r) {
        add(r.left);
        add(r.top);
        add(r.width);
        add(r.height);
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace fw
