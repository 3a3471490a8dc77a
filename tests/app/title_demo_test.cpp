// The title page's demo: a minute without input starts a shipped replay,
// input on the way restarts the count, a key hands back to the title page,
// and nothing of the demo stays in the settings or on disk.
#include "app/title_demo.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/engine.hpp"
#include "core/replay_format.hpp"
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

// Only a win makes a demo: with nothing but a lost attempt among the shipped
// replays, the title page stays as it is.
TEST(TitleDemo, ALostAttemptIsNeverShown) {
    namespace fs = std::filesystem;
    test::reset_program_state();
    ReplayRead read = read_replay_file(std::string(SHIPPED_REPLAYS_FOLDER) + "/LevelTest.replay");
    ASSERT_TRUE(read.replay) << read.error;
    Replay lost = *read.replay;
    lost.outcome = ReplayOutcome::DIED;
    // This scratch folder's Assets/ for a while: the build's entries linked
    // in, but Replays/ holding the lost attempt alone.
    fs::rename("Assets", "Assets.build");
    struct PutBack {
        ~PutBack() {
            fs::remove_all("Assets");
            fs::rename("Assets.build", "Assets");
        }
    } put_back;
    fs::create_directory("Assets");
    for (const auto& entry : fs::directory_iterator("Assets.build")) {
        if (entry.path().filename() != "Replays")
            fs::create_symlink(fs::canonical(entry.path()), "Assets" / entry.path().filename());
    }
    fs::create_directory(SHIPPED_REPLAYS_FOLDER);
    test::write_bytes(fs::path(SHIPPED_REPLAYS_FOLDER) / "Lost.replay", encode_replay(lost));
    switch_scene(SCENE_MENU);
    count_title_idle(DEMO_IDLE_SECONDS);
    EXPECT_FALSE(demo_running()) << "a lost attempt became the title page's demo";
    stop_demo();
}

}  // namespace
}  // namespace fw
