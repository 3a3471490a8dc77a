#include "core/scene_state.hpp"

#include <algorithm>

namespace fw {

namespace {
std::vector<SceneScopedBase*>& registry() {
    static std::vector<SceneScopedBase*> holders;
    return holders;
}
}  // namespace

SceneScopedBase::SceneScopedBase() {
    registry().push_back(this);
}

SceneScopedBase::~SceneScopedBase() {
    auto& holders = registry();
    holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
}

void release_scene_records() {
    for (SceneScopedBase* holder : registry()) holder->reset();
}

std::size_t live_scene_records() {
    const auto& holders = registry();
    return static_cast<std::size_t>(
        std::count_if(holders.begin(), holders.end(), [](auto* h) { return h->alive(); }));
}

}  // namespace fw
