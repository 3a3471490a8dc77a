// Telling the player that something could not be kept on disk: one line at
// the foot of the screen where it happened ("Cannot save: the disk is full"),
// shown once per visit of that screen and faded out after a few seconds.
// Play goes on; what is on disk stays as it was.
#pragma once

#include <SFML/Graphics/Text.hpp>
#include <string>

#include "core/file_store.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

enum class StoreAction : int { SAVE = 0, RENAME, DELETE, LOAD };

constexpr float NOTICE_SHOWN_SECONDS = 4.0f;
constexpr float NOTICE_FADE_SECONDS = 1.0f;
constexpr float NOTICE_DEPTH = -1000;  // in front of everything, in screen pixels

struct StorageNotice {
    TextHandle text = nullptr;
    std::string told;  // every message told on this visit, one per line
    float age = 0;
};

inline SceneScoped<StorageNotice> storage_notice;

// The sentence the player reads, e.g. "Cannot save: the disk is full".
std::string storage_message(StoreAction action, StoreFault fault);
// Shows the message unless this visit of the screen already told it; a
// fault of NONE tells nothing.
void tell_storage_fault(StoreAction action, StoreFault fault);
// Ages the notice: fully shown, then fading, then gone.
void update_storage_notice(float dt);

}  // namespace fw
