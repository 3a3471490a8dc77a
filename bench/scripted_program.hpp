// What the benchmark programs share: the program opened as the game opens it
// (windowed, the font kept, the real window) with a scripted input source, and
// holding an action's bound key or button.
#pragma once

#include "app/scene_table.hpp"
#include "core/engine.hpp"
#include "core/memory_policy.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"
#include "support/scripted_input.hpp"

namespace bench {

inline fw::ScriptedInput& scripted() {
    static fw::ScriptedInput in;
    return in;
}

// Start-up as the game does it, once per program.
inline void open_program() {
    static bool opened = false;
    if (opened) return;
    opened = true;
    fw::hand_large_blocks_back();
    fw::build_engine();
    fw::install_scenes(fw::scene_table());
    fw::silence_library_messages();
    fw::load_settings();
    fw::settings.windowed = 1;
    fw::load_resource(fw::FONT_PATH);
    fw::set_resource_mark();
    fw::create_window();
    fw::set_input_source(&scripted());
}

inline void hold(fw::BindingSlot slot, bool down) {
    const int code = fw::settings.key_bindings[slot];
    if (code >= fw::MOUSE_CODE_BASE) {
        scripted().buttons[code - fw::MOUSE_CODE_BASE] = down;
    } else {
        scripted().keys[code] = down;
    }
}

}  // namespace bench
