// The names the controls page shows for input codes (keyboard keys 0..100,
// mouse buttons 101..105). A code without a name cannot be bound.
#pragma once

#include <array>
#include <string_view>

namespace fw {

constexpr int INPUT_CODE_COUNT = 106;

// Index = input code; an empty name marks a code that is not accepted.
extern const std::array<std::string_view, INPUT_CODE_COUNT> KEY_NAMES;

// The name of an input code; empty when the code is not accepted.
std::string_view key_name(int code);
inline bool key_code_accepted(int code) {
    return !key_name(code).empty();
}

}  // namespace fw
