// Scene records after a switch: the scene code that switched away must not
// touch them again, while the next scene and code outside scenes may.
#include <gtest/gtest.h>

#include "core/engine.hpp"
#include "core/scene_state.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

struct Probe {
    int value = 0;
};
SceneScoped<Probe> probe;

class SceneRecordDeathTest : public ::testing::Test {
  protected:
    void SetUp() override { test::reset_program_state(); }
};

TEST_F(SceneRecordDeathTest, SceneCodeThatSwitchedAwayStopsAtItsNextUse) {
    ASSERT_TRUE(scene_record_checks());
    EXPECT_DEATH(
        {
            const SceneCodeScope handler;
            probe->value = 1;
            switch_scene(SCENE_COUNT);
            probe->value = 2;  // the record of the released scene, silently fresh
        },
        "scene record used after its scene was released");
}

TEST_F(SceneRecordDeathTest, TheNextSceneAndCodeOutsideScenesKeepWorking) {
    {
        const SceneCodeScope handler;
        probe->value = 4;
        EXPECT_EQ(probe->value, 4);
    }
    switch_scene(SCENE_COUNT);
    EXPECT_FALSE(probe.alive());
    {
        const SceneCodeScope next_scene;  // code of the scene now current
        EXPECT_EQ(probe->value, 0);
        probe->value = 5;
    }
    release_scene();
    EXPECT_EQ(probe->value, 0);  // outside scene code a fresh record is the intent
}

TEST_F(SceneRecordDeathTest, ChecksOffKeepTheLenientRecords) {
    set_scene_record_checks(false);
    {
        const SceneCodeScope handler;
        probe->value = 6;
        switch_scene(SCENE_COUNT);
        EXPECT_EQ(probe->value, 0);
    }
    set_scene_record_checks(true);
}

}  // namespace
}  // namespace fw
