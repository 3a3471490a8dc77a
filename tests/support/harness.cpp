/*
 * Runs a gtest program in a throwaway directory on one real window, and lets tests reset, step,
 * draw and send events to the game. main prepares the process once, before any test, and the two
 * directory paths stored then stay fixed until it ends. A test normally resets first, sets up the
 * shared scripted input, steps frames and may read the window back as an image. Scene, settings,
 * random numbers and input belong to the whole process, so a test that skips the reset starts from
 * what the last one left.
 */
#include "support/harness.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "app/scene_table.hpp"
#include "core/engine.hpp"
#include "core/file_store.hpp"
#include "core/random.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/scene_state.hpp"
#include "core/settings.hpp"
#include "core/sounds.hpp"
#include "game/attempt_record.hpp"

namespace fw::test {

namespace {

std::filesystem::path& build_dir_storage() {
    static std::filesystem::path path;
    return path;
}
std::filesystem::path& work_dir_storage() {
    static std::filesystem::path path;
    return path;
}

// Spares the Assets link because prepare_process makes it only once; without it later tests would
// find no assets.
void clear_work_directory() {
    for (const auto& entry : std::filesystem::directory_iterator(work_directory())) {
        if (entry.path().filename() == "Assets") continue;
        std::filesystem::remove_all(entry.path());
    }
}

}  // namespace

ScriptedInput& scripted_input() {
    static ScriptedInput scripted;
    return scripted;
}

const std::filesystem::path& work_directory() {
    return work_dir_storage();
}
const std::filesystem::path& build_directory() {
    return build_dir_storage();
}

void reset_program_state() {
    release_scene();
    record_attempts(nullptr);
    allow_file_writes(true);
    refuse_file_writes(false);
    // Emptied before load_settings, so that nothing an earlier test saved here can reach the
    // settings.
    clear_work_directory();
    load_settings();
    settings.windowed = 1;
    // Assigns into the one static object, so references a test already holds stay valid; keys are
    // released and the pointer returns to 960, 540.
    scripted_input() = ScriptedInput{};
    set_input_source(&scripted_input());
    seed_random(1);
    engine().current_scene = SCENE_SPLASH;
    engine().world_zoom = 1.0f;
}

void step_frames(int n, float dt) {
    for (int i = 0; i < n; ++i) update_scene(dt);
}

sf::Image render_frame() {
    sf::RenderWindow& window = engine().window;
    window.clear(sf::Color(0, 0, 255, 255));
    draw_render_list(window, nullptr);
    return grab_window();
}

sf::Image grab_window() {
    sf::RenderWindow& window = engine().window;
    sf::Texture grab;
    grab.create(window.getSize().x, window.getSize().y);
    // Copies the back buffer, so it has to come before display(), after which that buffer's
    // contents are undefined.
    grab.update(window);
    window.display();
    return grab.copyToImage();
}

// An sf::Event is a union: only the member that belongs to type may be read, so each of these
// builders fills that one.
sf::Event key_event(sf::Keyboard::Key code) {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    e.key = {code, false, false, false, false};
    return e;
}

sf::Event click_event(sf::Mouse::Button button, int x, int y) {
    sf::Event e;
    e.type = sf::Event::MouseButtonPressed;
    e.mouseButton = {button, x, y};
    return e;
}

sf::Event move_event(int x, int y) {
    sf::Event e;
    e.type = sf::Event::MouseMoved;
    e.mouseMove = {x, y};
    return e;
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<unsigned char> read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fw::test

namespace {

// Moves the program into a scratch directory beside the real Assets/ and
// opens the one window, as start-up does but always windowed.
void prepare_process() {
    using namespace fw;
    std::filesystem::path build = std::filesystem::current_path();
    std::string scratch =
        (std::filesystem::temp_directory_path() / "ferrowend-test-XXXXXX").string();
    // mkdtemp replaces the six X's inside scratch itself, so the string then names a new directory
    // that no other running test program shares.
    if (!mkdtemp(scratch.data())) std::abort();
    std::filesystem::path work = scratch;
    if (std::filesystem::exists(build / "Assets"))
        std::filesystem::create_directory_symlink(build / "Assets", work / "Assets");
    // From here on relative paths resolve in the scratch directory, so this comes before the
    // engine and settings are set up.
    std::filesystem::current_path(work);
    fw::test::build_dir_storage() = build;
    fw::test::work_dir_storage() = work;

    build_engine();
    install_scenes(scene_table());
    silence_library_messages();
    // Scene code that touches its records after switching away fails loudly.
    set_scene_record_checks(true);
    load_settings();
    settings.windowed = 1;
    seed_random(1);
    // Loaded ahead of the mark, so the font is the resource that stays when a reset empties the
    // registries.
    load_resource(FONT_PATH);
    set_resource_mark();
    create_window();
    set_input_source(&fw::test::scripted_input());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    prepare_process();
    const int result = RUN_ALL_TESTS();
    fw::final_release();
    // Steps out of the scratch directory before deleting it; remove_all deletes the Assets link,
    // not the directory it points to.
    std::filesystem::current_path(fw::test::build_directory());
    std::filesystem::remove_all(fw::test::work_directory());
    return result;
}
