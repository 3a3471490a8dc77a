// Soak: the real frame loop (events, update, draw) for a chosen time, over
// every scene and level, with random held keys, pointer moves, clicks and key
// presses, and scene switches at random moments. Prints what the program
// holds at intervals, so a leak or a slow growth shows as a rising column.
//
// usage: soak [--seconds N] [--interval N] [--seed N] [--cycle N]   (run from
// the build directory, under Xvfb; it plays in a scratch folder beside Assets/)
// --cycle N: instead of random scene switches, every level in turn for N
// seconds each, then the menu, round and round. Either way a "visit" row
// gives the resident memory at the end of each visit of a scene, so memory
// that grows from visit to visit of the same level shows.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "allocation_counter.hpp"
#include "app/scene_table.hpp"
#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/scene_state.hpp"
#include "core/settings.hpp"
#include "core/sounds.hpp"
#include "level/level.hpp"
#include "support/scripted_input.hpp"

namespace {

struct Options {
    double seconds = 60;
    double interval = 10;
    unsigned seed = 1;
    double cycle = 0;  // seconds per visit; 0: random switches
};

Options parse_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seconds")) o.seconds = std::atof(argv[i + 1]);
        if (!std::strcmp(argv[i], "--interval")) o.interval = std::atof(argv[i + 1]);
        if (!std::strcmp(argv[i], "--seed")) o.seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--cycle")) o.cycle = std::atof(argv[i + 1]);
    }
    return o;
}

// Chance per frame of each random act; 20 to 100 frames a second under Xvfb.
constexpr double KEY_TOGGLE = 0.08;
constexpr double BUTTON_TOGGLE = 0.03;
constexpr double POINTER_MOVE = 0.2;
constexpr double CLICK = 0.02;
constexpr double KEY_PRESS = 0.01;
constexpr double SCENE_SWITCH = 0.004;

class Player {
  public:
    Player(unsigned seed, bool switches) : random_(seed), switches_(switches) {}

    const fw::ScriptedInput& input() const { return input_; }

    // One frame's random acts: held keys and buttons change, the pointer
    // moves, and now and then a click or a key press goes through the router.
    void act() {
        if (chance(KEY_TOGGLE)) toggle_key();
        if (chance(BUTTON_TOGGLE)) {
            const int b = pick(0, 1);
            input_.buttons[b] = !input_.buttons[b];
        }
        if (chance(POINTER_MOVE)) move_pointer();
        if (chance(CLICK)) {
            move_pointer();
            fw::route_event(click(input_.pointer));
        }
        if (chance(KEY_PRESS)) fw::route_event(key_press(pick(0, sf::Keyboard::KeyCount - 1)));
        if (switches_ && chance(SCENE_SWITCH)) switch_somewhere();
    }

  private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    // Mostly the bound keys, so the game's actions really happen.
    void toggle_key() {
        const auto& bound = fw::settings.key_bindings;
        int code = chance(0.8) ? bound[pick(0, static_cast<int>(bound.size()) - 1)]
                               : pick(0, sf::Keyboard::KeyCount - 1);
        if (code >= static_cast<int>(input_.keys.size())) code = 0;
        input_.keys[code] = !input_.keys[code];
    }

    void move_pointer() {
        input_.pointer = {pick(0, fw::WINDOW_WIDTH - 1), pick(0, fw::WINDOW_HEIGHT - 1)};
        sf::Event e;
        e.type = sf::Event::MouseMoved;
        e.mouseMove = {input_.pointer.x, input_.pointer.y};
        fw::route_event(e);
    }

    static sf::Event click(sf::Vector2i at) {
        sf::Event e;
        e.type = sf::Event::MouseButtonPressed;
        e.mouseButton = {sf::Mouse::Left, at.x, at.y};
        return e;
    }

    static sf::Event key_press(int code) {
        sf::Event e;
        e.type = sf::Event::KeyPressed;
        e.key = {static_cast<sf::Keyboard::Key>(code), false, false, false, false};
        return e;
    }

    void switch_somewhere() {
        fw::current_level = pick(0, fw::LEVEL_COUNT - 1);
        fw::switch_scene(static_cast<fw::SceneId>(pick(0, fw::SCENE_COUNT - 1)));
    }

    std::mt19937 random_;
    bool switches_;
    fw::ScriptedInput input_;
};

// Plays in a scratch folder with Assets/ linked in, so the slots and settings
// the random clicks create never touch the build directory's.
void enter_scratch_folder() {
    const std::filesystem::path build = std::filesystem::current_path();
    std::string scratch =
        (std::filesystem::temp_directory_path() / "ferrowend-soak-XXXXXX").string();
    if (!mkdtemp(scratch.data())) std::exit(1);
    std::filesystem::create_directory_symlink(build / "Assets",
                                              std::filesystem::path(scratch) / "Assets");
    std::filesystem::current_path(scratch);
}

long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void print_header() {
    std::printf("%8s %9s %5s %5s %11s %9s %6s %6s %6s %7s %9s %8s\n", "seconds", "frames", "scene",
                "level", "heap_blocks", "heap_kib", "nodes", "sounds", "spares", "records",
                "resources", "rss_kib");
}

void print_row(double seconds, long frames) {
    std::printf("%8.0f %9ld %5d %5d %11ld %9ld %6zu %6zu %6zu %7zu %9zu %8ld\n", seconds, frames,
                static_cast<int>(fw::engine().current_scene), fw::current_level,
                bench::live_blocks.load(), bench::live_bytes.load() / 1024,
                fw::render_list.nodes.size(), fw::sound_registry.entries.size(),
                fw::sound_registry.spare_sounds.size(), fw::live_scene_records(),
                fw::resource_cache.entries.size(), resident_kib());
    std::fflush(stdout);
}

// The scene and level on screen: a visit lasts while both stay.
struct Visit {
    int scene, level;
    bool operator==(const Visit&) const = default;
};

Visit current_visit() {
    return {static_cast<int>(fw::engine().current_scene), fw::current_level};
}

// rss_kib: resident at the visit's last frame, before the next scene loads.
void print_visit(const Visit& v, double seconds, long frames, long rss_kib) {
    std::printf("visit %8.0f s %9ld frames  scene %d level %d  rss_kib %8ld\n", seconds, frames,
                v.scene, v.level, rss_kib);
    std::fflush(stdout);
}

// The cycle's next stop: each level in turn, then the menu.
void switch_in_cycle(int& stop) {
    if (stop < fw::LEVEL_COUNT) {
        fw::current_level = stop;
        fw::switch_scene(fw::SCENE_GAME);
    } else {
        fw::switch_scene(fw::SCENE_MENU);
    }
    stop = (stop + 1) % (fw::LEVEL_COUNT + 1);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse_options(argc, argv);
    enter_scratch_folder();
    fw::settings.windowed = 1;  // start_up reads it back: a window, not the whole screen
    fw::save_settings();
    fw::start_up(fw::scene_table());
    Player player(options.seed, options.cycle <= 0);
    fw::set_input_source(&player.input());
    fw::switch_scene(fw::SCENE_SPLASH);

    sf::Clock clock;
    double next_report = 0, next_stop = 0;
    long frames = 0;
    int stop = 0;
    Visit visit = current_visit();
    long visit_rss = resident_kib();
    print_header();
    while (clock.getElapsedTime().asSeconds() < options.seconds) {
        if (options.cycle > 0 && clock.getElapsedTime().asSeconds() >= next_stop) {
            switch_in_cycle(stop);
            next_stop += options.cycle;
        }
        if (!fw::engine().window.isOpen()) {  // a random click on Quit
            fw::create_window();
            fw::switch_scene(fw::SCENE_MENU);
        }
        fw::handle_events();
        player.act();
        fw::update_frame();
        fw::draw_frame();
        ++frames;
        const double now = clock.getElapsedTime().asSeconds();
        if (!(current_visit() == visit)) {
            print_visit(visit, now, frames, visit_rss);
            visit = current_visit();
        }
        visit_rss = resident_kib();
        if (now >= next_report) {
            print_row(now, frames);
            next_report += options.interval;
        }
    }
    print_row(clock.getElapsedTime().asSeconds(), frames);
    fw::save_settings();
    fw::final_release();
    std::filesystem::remove_all(std::filesystem::current_path());
    return 0;
}
