// The title page's demo: a minute without input starts a shipped replay,
// input on the way restarts the count, a key hands back to the title page,
// and nothing of the demo stays in the settings or on disk.
#include "app/title_demo.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/engine.hpp"
#include "core/settings.hpp"
#include "screens/main_menu.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

TEST(TitleDemo, StartsAfterAMinuteIdleAndHandsBackOnAKey) {
    test::reset_program_state();
    switch_scene(SCENE_MENU);
    ASSERT_EQ(main_menu->menu_page, PAGE_TITLE);
    settings.score = 1234;
    const auto stored = encode_settings(settings);
    const SlotProgress progress = settings.progress;
    count_title_idle(DEMO_IDLE_SECONDS - 1);
    note_menu_event(test::move_event(10, 10));  // the pointer moved: the count starts again
    count_title_idle(2);
    EXPECT_FALSE(demo_running());
    count_title_idle(DEMO_IDLE_SECONDS);
    ASSERT_TRUE(demo_running());
    EXPECT_EQ(engine().current_scene, SCENE_GAME);
    for (int i = 0; i < 240; ++i) run_demo_frame(1.0f / 60);
    EXPECT_TRUE(demo_running()) << "the demo ended within four seconds";
    demo_event(test::key_event(sf::Keyboard::Space));
    EXPECT_FALSE(demo_running());
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
    EXPECT_EQ(main_menu->menu_page, PAGE_TITLE);
    EXPECT_EQ(encode_settings(settings), stored);
    EXPECT_EQ(settings.progress, progress);
    EXPECT_FALSE(std::filesystem::exists(test::work_directory() / "Replays"));
    // The menu makes Saves/; nothing of the demo is saved in it.
    EXPECT_TRUE(std::filesystem::is_empty(test::work_directory() / "Saves"));
}

}  // namespace
}  // namespace fw
