/*
 * Each holder is in one registry from construction to destruction, which lets
 * release_scene_records empty them all and then advance scene_generation. A SceneCodeScope notes
 * the generation its code started under. The check compares that note with the current count, so
 * it notices code that outlives its own scene.
 */
#include "core/scene_state.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fw {

namespace {

std::vector<SceneScopedBase*>& registry() {
    // Built on first use, so holders that are globals in other source files can register whatever
    // the initialisation order, and it outlives them at exit.
    static std::vector<SceneScopedBase*> holders;
    return holders;
}

// Counts releases, so a scope can tell whether its scene still exists.
std::uint64_t scene_generation = 0;
// The generation of the scene whose code runs now; none outside scene code.
std::optional<std::uint64_t> running_generation;

}  // namespace

#ifdef NDEBUG
bool detail::scene_checks_on = false;
#else
bool detail::scene_checks_on = true;
#endif

SceneScopedBase::SceneScopedBase() {
    registry().push_back(this);
}

SceneScopedBase::~SceneScopedBase() {
    auto& holders = registry();
    holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
}

// If a scope opened at generation 3 and a release made it 4, this aborts; a scope nested after the
// release notes 4 and passes. Outside any scope nothing is checked.
void detail::stop_if_scene_released() {
    if (!running_generation || *running_generation == scene_generation) return;
    std::fputs("scene record used after its scene was released\n", stderr);
    std::abort();
}

SceneCodeScope::SceneCodeScope() : outer_(running_generation) {
    running_generation = scene_generation;
}

SceneCodeScope::~SceneCodeScope() {
    running_generation = outer_;
}

void set_scene_record_checks(bool enabled) {
    detail::scene_checks_on = enabled;
}

bool scene_record_checks() {
    return detail::scene_checks_on;
}

void release_scene_records() {
    for (SceneScopedBase* holder : registry()) holder->reset();
    ++scene_generation;
}

std::size_t live_scene_records() {
    const auto& holders = registry();
    return static_cast<std::size_t>(
        std::count_if(holders.begin(), holders.end(), [](auto* h) { return h->alive(); }));
}

}  // namespace fw
