// Scene-owned state: every record a scene creates lives in a SceneScoped
// holder, and release_scene() empties all holders at once, so a scene switch
// frees everything the scene made without any module cleaning up after itself.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace fw {

class SceneScopedBase {
  public:
    SceneScopedBase();
    SceneScopedBase(const SceneScopedBase&) = delete;
    SceneScopedBase& operator=(const SceneScopedBase&) = delete;
    virtual ~SceneScopedBase();
    virtual void reset() = 0;
    virtual bool alive() const = 0;
};

// Holds one scene record; it comes to life (value-initialised) on first use
// and is destroyed by release_scene().
template <class T>
class SceneScoped final : public SceneScopedBase {
  public:
    T& get() {
        if (!value_) value_.emplace();
        return *value_;
    }
    T* operator->() { return &get(); }
    T& operator*() { return get(); }
    void reset() override { value_.reset(); }
    bool alive() const override { return value_.has_value(); }

  private:
    std::optional<T> value_;
};

// Destroys every scene record (step of release_scene).
void release_scene_records();
// How many scene records are alive now; zero right after a switch.
std::size_t live_scene_records();

}  // namespace fw
