// Scene-owned state: every record a scene creates lives in a SceneScoped
// holder, and release_scene() empties all holders at once, so a scene switch
// frees everything the scene made without any module cleaning up after itself.
#pragma once

#include <cstddef>
#include <cstdint>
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

namespace detail {
extern bool scene_checks_on;
void stop_if_scene_released();
}  // namespace detail

// Stops the program when scene code touches scene records after its own
// scene was released (see SceneCodeScope); costs one test while checks are off.
inline void check_scene_record_use() {
    if (detail::scene_checks_on) detail::stop_if_scene_released();
}

// Holds one scene record; it comes to life (value-initialised) on first use
// and is destroyed by release_scene().
template <class T>
class SceneScoped final : public SceneScopedBase {
  public:
    T& get() {
        check_scene_record_use();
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

// Marks the code of one scene (its set-up, frame update or an event handler)
// while it runs. When that code switches scenes, its own scene's records are
// gone: touching any scene record afterwards, in the same code, would silently
// work on a fresh record of the next scene, so it is a hard failure when the
// checks are on. Scopes nest: the next scene's set-up runs in its own scope.
class SceneCodeScope {
  public:
    SceneCodeScope();
    SceneCodeScope(const SceneCodeScope&) = delete;
    SceneCodeScope& operator=(const SceneCodeScope&) = delete;
    ~SceneCodeScope();

  private:
    std::optional<std::uint64_t> outer_;
};

// On in debug builds; tests switch it on for every build.
void set_scene_record_checks(bool enabled);
bool scene_record_checks();

// Destroys every scene record (step of release_scene).
void release_scene_records();
// How many scene records are alive now; zero right after a switch.
std::size_t live_scene_records();

}  // namespace fw
