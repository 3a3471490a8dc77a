/*
 * Translates a binding into scripted input: codes from MOUSE_CODE_BASE up select a mouse button,
 * lower ones a key.
 */
#include "support/bindings.hpp"

#include "support/harness.hpp"

namespace fw::test {

void hold(BindingSlot slot, bool down) {
    const int code = settings.key_bindings[slot];
    ScriptedInput& in = scripted_input();
    if (code >= MOUSE_CODE_BASE) {
        in.buttons[code - MOUSE_CODE_BASE] = down;
    } else {
        in.keys[code] = down;
    }
}

}  // namespace fw::test
