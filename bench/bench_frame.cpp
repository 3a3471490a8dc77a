// The real frame loop on a real window: events, update, drawing and
// presenting for a chosen scene, timed part by part, with the process's CPU
// time (all threads, the renderer's included). Each figure is measured for
// the game as it draws today and for the direct drawing it replaced, in
// interleaved rounds, so the ratio holds on a noisy shared machine.
//
//   bench_frame [--frames N] [--rounds R]
//               [--scenes menu,level1,level2,level3,leveltest,boss1,boss2,selection,score]
//               [--switches R] [--window WxH] [--peaks R] [--only MODE]
// --only: runs only the mode whose name starts with MODE, printing nothing,
// so a profiler sees that drawing alone.
// --peaks: the peak resident memory of each scene, each in a fresh process,
// against a simple program that only holds that level's pictures as whole
// textures and draws them, R interleaved rounds.
// Run under Xvfb with LP_NUM_THREADS fixed for Mesa's software renderer.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bosses/boss.hpp"
#include "core/engine.hpp"
#include "core/frame_pacing.hpp"
#include "core/input.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"
#include "core/world_pass.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "level/level.hpp"
#include "level/level_loader.hpp"
#include "scripted_program.hpp"

namespace {

using namespace fw;
using bench::hold;
using bench::scripted;
using Clock = std::chrono::steady_clock;

struct Options {
    int frames = 300;
    int rounds = 3;
    int switches = 5;
    std::vector<std::string> scenes{"menu", "level1", "level2"};
    sf::Vector2u window{0, 0};  // 0: the size the game opens with
    int peaks = 0;
    std::string peak_of;
    std::string only_mode;  // in a child: "game:SCENE" or "simple:SCENE"
};

// How a frame is drawn and paced: the game now, what it did before, and the
// limit of drawing through the world pass at all: a frame that only clears
// the pass texture at the scene's zoom and scales it onto the window.
struct Mode {
    const char* name;
    bool world_pass;
    bool pacing;
    bool bare = false;
};
constexpr Mode NOW{"world pass, paced", true, true};
constexpr Mode NOW_UNPACED{"world pass, unpaced", true, false};
constexpr Mode BEFORE{"direct, unpaced", false, false};
constexpr Mode BEFORE_CAPPED{"direct, 60 fps cap", false, true};
constexpr Mode LIMIT{"limit: bare pass, paced", true, true, true};

struct Figures {
    double cpu_ms_per_frame = 0;
    double cpu_per_second = 0;  // cores kept busy
    double fps = 0;
    double update_ms = 0, draw_ms = 0, display_ms = 0;
};

double seconds_since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

double process_cpu_seconds() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    auto s = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return s(r.ru_utime) + s(r.ru_stime);
}

// Walks right and left in turn and jumps now and then; in a fight, shoots.
void steer(long frame, bool fight) {
    const bool right = (frame / (fight ? 60 : 150)) % 2 == 0;
    hold(BIND_RIGHT, right);
    hold(BIND_LEFT, !right);
    hold(BIND_JUMP, frame % 40 < 2);
    hold(BIND_SHOOT, fight);
}

struct SceneChoice {
    const char* name;
    SceneId scene;
    int level;                // for the game scene
    bool fight;               // the player starts in the boss's arena and shoots
    sf::Vector2f arena_feet;  // where he stands for the fight
};
const SceneChoice SCENES[] = {
    {"menu", SCENE_MENU, 0, false, {}},          {"level1", SCENE_GAME, 0, false, {}},
    {"level2", SCENE_GAME, 1, false, {}},        {"level3", SCENE_GAME, 2, false, {}},
    {"leveltest", SCENE_GAME, 3, false, {}},     {"boss1", SCENE_GAME, 0, true, {9700, 1104}},
    {"boss2", SCENE_GAME, 1, true, {5189, 416}}, {"selection", SCENE_SELECTION, 0, false, {}},
    {"score", SCENE_SCORE, 0, false, {}}};

const SceneChoice* find_scene(const std::string& name) {
    for (const SceneChoice& s : SCENES)
        if (name == s.name) return &s;
    return nullptr;
}

void enter(const SceneChoice& s) {
    current_level = s.level;
    scripted().release_all();
    switch_scene(s.scene);
    if (s.scene != SCENE_GAME) return;
    // Past the opening, so every measured frame is played.
    for (int i = 0; i < 600 && !(game_scene->intro_done && game_scene->settle_timer >= 0.25f); ++i)
        update_scene(1.0f / 60);
    if (!s.fight) return;
    place_player(*player, s.arena_feet);
    engine().scene_view->setCenter(s.arena_feet);
    // The fight is framed at its own zoom once the camera settles.
    for (int i = 0; i < 600 && !(boss_fight_running() && camera_settled()); ++i)
        update_scene(1.0f / 60);
    if (!boss_fight_running()) std::fprintf(stderr, "%s: the boss fight did not start\n", s.name);
    player->health = 1000000;  // the fight goes on however often he is hit
}

// Clears the pass texture the scene view needs and scales it onto the
// window, drawing nothing into it.
void draw_bare_pass() {
    const sf::View& scene = *engine().scene_view;
    const WorldPassArea area = world_pass_area(scene);
    if (!begin_world_pass(area, sf::Color(0, 0, 255, 255))) return;
    engine().window.setView(scene);
    finish_world_pass(engine().window, area);
}

void draw(const Mode& m) {
    // The direct drawing is the one from before: every picture drawn whole.
    draw_only_what_shows = m.world_pass;
    if (m.bare) {
        draw_bare_pass();
    } else if (m.world_pass) {
        draw_letterboxed(engine().window);
    } else {
        engine().window.clear(sf::Color(0, 0, 255, 255));
        draw_render_list(engine().window, nullptr);
    }
}

Figures run_frames(const SceneChoice& s, const Mode& m, int frames) {
    enter(s);
    frame_pacing = FramePacing{};
    set_pacing_refresh(frame_pacing, 0);
    constexpr int WARM_UP = 2 * PACING_WINDOW;  // pacing has decided by then
    Figures f;
    double cpu0 = 0;
    Clock::time_point wall0;
    for (int i = -WARM_UP; i < frames; ++i) {
        if (i == 0) {
            f = Figures{};
            cpu0 = process_cpu_seconds();
            wall0 = Clock::now();
        }
        const auto t0 = Clock::now();
        handle_events();
        if (s.scene == SCENE_GAME) steer(i, s.fight);
        if (!m.bare) update_frame();
        const auto t1 = Clock::now();
        draw(m);
        const auto t2 = Clock::now();
        engine().window.display();
        f.update_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
        f.draw_ms += std::chrono::duration<double, std::milli>(t2 - t1).count();
        f.display_ms += seconds_since(t2) * 1000;
        if (m.pacing) {
            pace_frame();
        } else {
            frame_pacing.clock.restart();
        }
    }
    const double wall = seconds_since(wall0);
    const double cpu = process_cpu_seconds() - cpu0;
    f.cpu_ms_per_frame = cpu * 1000 / frames;
    f.cpu_per_second = cpu / wall;
    f.fps = frames / wall;
    f.update_ms /= frames;
    f.draw_ms /= frames;
    f.display_ms /= frames;
    return f;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void report_scene(const SceneChoice& s, const Options& o) {
    const Mode modes[] = {NOW, BEFORE_CAPPED, BEFORE, NOW_UNPACED, LIMIT};
    // The limit needs a view that magnifies: the game scene's.
    const int MODES = s.scene == SCENE_GAME ? 5 : 4;
    std::vector<std::vector<Figures>> runs(MODES);
    if (!o.only_mode.empty()) {
        for (int m = 0; m < MODES; ++m)
            if (std::string(modes[m].name).rfind(o.only_mode, 0) == 0)
                for (int r = 0; r < o.rounds; ++r) run_frames(s, modes[m], o.frames);
        return;
    }
    for (int r = 0; r < o.rounds; ++r)
        for (int m = 0; m < MODES; ++m) runs[m].push_back(run_frames(s, modes[m], o.frames));
    auto med = [&](int m, double Figures::*field) {
        std::vector<double> v;
        for (const Figures& f : runs[m]) v.push_back(f.*field);
        return median(v);
    };
    for (int m = 0; m < MODES; ++m) {
        std::printf(
            "%-9s %-20s CPU %6.2f ms/frame  %5.2f cores  %6.1f fps  update %.3f  draw %.2f  "
            "display %.2f ms\n",
            s.name, modes[m].name, med(m, &Figures::cpu_ms_per_frame),
            med(m, &Figures::cpu_per_second), med(m, &Figures::fps), med(m, &Figures::update_ms),
            med(m, &Figures::draw_ms), med(m, &Figures::display_ms));
    }
    std::printf(
        "%-9s ratios: CPU per frame at the cap %.2fx, CPU per second uncapped -> paced %.2fx, "
        "fps %.2fx of the capped direct drawing\n",
        s.name, med(0, &Figures::cpu_ms_per_frame) / med(1, &Figures::cpu_ms_per_frame),
        med(0, &Figures::cpu_per_second) / med(2, &Figures::cpu_per_second),
        med(0, &Figures::fps) / med(1, &Figures::fps));
    if (MODES == 5) {
        const sf::Vector2u pass = world_pass_area(*engine().scene_view).size;
        std::printf("%-9s at the limit: CPU per frame %.2fx the bare %ux%u pass\n", s.name,
                    med(0, &Figures::cpu_ms_per_frame) / med(4, &Figures::cpu_ms_per_frame), pass.x,
                    pass.y);
    }
    std::fflush(stdout);
}

// Menu click to first frame of Level1 (the widest pictures), pictures
// decoded in parallel or one after another, interleaved.
void report_switches(int rounds) {
    std::vector<double> parallel, serial;
    for (int r = 0; r < rounds; ++r)
        for (bool on : {true, false}) {
            switch_scene(SCENE_MENU);
            parallel_picture_decode = on;
            current_level = 0;
            const auto t0 = Clock::now();
            switch_scene(SCENE_GAME);
            draw_frame();
            (on ? parallel : serial).push_back(seconds_since(t0) * 1000);
        }
    parallel_picture_decode = true;
    std::printf(
        "level switch to level1: %.0f ms parallel decode, %.0f ms one after another (%.2fx)\n",
        median(parallel), median(serial), median(parallel) / median(serial));
}

// The process's peak resident memory so far, in KiB (VmHWM).
long peak_resident_kib() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    std::fclose(status);
    return kib;
}

// The simple program: a window, the level's pictures loaded whole as plain
// textures, and frames that draw them at the level's zoom.
long simple_program_peak(const SceneChoice& s, int frames) {
    sf::RenderWindow window(sf::VideoMode(WINDOW_WIDTH, WINDOW_HEIGHT), "simple");
    const LevelFiles& files = LEVEL_FILES[s.level];
    std::vector<std::unique_ptr<sf::Texture>> pictures;
    for (const char* path : {files.back, files.front}) {
        if (!path) continue;
        pictures.push_back(std::make_unique<sf::Texture>());
        if (!pictures.back()->loadFromFile(path)) std::fprintf(stderr, "cannot load %s\n", path);
    }
    sf::View view({2000, 1000}, {WINDOW_WIDTH * 0.2f, WINDOW_HEIGHT * 0.2f});
    for (int i = 0; i < frames; ++i) {
        window.clear(sf::Color(0, 0, 255));
        window.setView(view);
        for (const auto& p : pictures) window.draw(sf::Sprite(*p));
        window.display();
        view.move(1, 0);
    }
    return peak_resident_kib();
}

long game_peak(const SceneChoice& s, int frames) {
    run_frames(s, NOW, frames);
    return peak_resident_kib();
}

// In a child process: prints the peak of one program and exits.
int report_peak_of(const std::string& what, int frames) {
    const std::size_t colon = what.find(':');
    const SceneChoice* s =
        colon == std::string::npos ? nullptr : find_scene(what.substr(colon + 1));
    if (!s) return 1;
    const bool simple = what.compare(0, colon, "simple") == 0;
    if (!simple) bench::open_program();
    std::printf("peak %ld\n", simple ? simple_program_peak(*s, frames) : game_peak(*s, frames));
    if (!simple) final_release();
    return 0;
}

long peak_in_child(const std::string& self, const std::string& what, int frames) {
    const std::string command =
        self + " --peak-of " + what + " --frames " + std::to_string(frames) + " 2>/dev/null";
    std::FILE* child = popen(command.c_str(), "r");
    if (!child) return 0;
    long kib = 0;
    if (std::fscanf(child, "peak %ld", &kib) != 1) kib = 0;
    pclose(child);
    return kib;
}

void report_peaks(const std::string& self, const Options& o) {
    for (const std::string& name : o.scenes) {
        const SceneChoice* s = find_scene(name);
        if (!s) continue;
        const bool level = s->scene == SCENE_GAME;
        std::vector<double> game, simple;
        for (int r = 0; r < o.peaks; ++r) {
            game.push_back(double(peak_in_child(self, "game:" + name, o.frames)));
            if (level) simple.push_back(double(peak_in_child(self, "simple:" + name, o.frames)));
        }
        if (!level) {
            std::printf("%-9s peak resident %.0f MiB\n", name.c_str(), median(game) / 1024);
            continue;
        }
        std::printf(
            "%-9s peak resident %.0f MiB, the simple program on its pictures %.0f MiB (%.2fx)\n",
            name.c_str(), median(game) / 1024, median(simple) / 1024,
            median(game) / median(simple));
    }
    std::fflush(stdout);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--frames")
            o.frames = std::max(1, std::atoi(argv[++i]));
        else if (flag == "--rounds")
            o.rounds = std::max(0, std::atoi(argv[++i]));  // 0: no frame rows
        else if (flag == "--peaks")
            o.peaks = std::max(0, std::atoi(argv[++i]));
        else if (flag == "--only")
            o.only_mode = argv[++i];
        else if (flag == "--peak-of")
            o.peak_of = argv[++i];
        else if (flag == "--switches")
            o.switches = std::max(0, std::atoi(argv[++i]));
        else if (flag == "--window") {
            unsigned w = 0, h = 0;
            if (std::sscanf(argv[++i], "%ux%u", &w, &h) == 2 && w > 0 && h > 0) o.window = {w, h};
        } else if (flag == "--scenes") {
            o.scenes.clear();
            std::string list = argv[++i];
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                o.scenes.push_back(list.substr(at, comma - at));
                at = comma + 1;
            }
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    if (!o.peak_of.empty()) return report_peak_of(o.peak_of, o.frames);
    bench::open_program();
    if (o.window.x > 0) engine().window.setSize(o.window);
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("bench_frame: %d frames x %d rounds per mode, window %ux%u, LP_NUM_THREADS=%s\n",
                o.frames, o.rounds, engine().window.getSize().x, engine().window.getSize().y,
                threads ? threads : "(unset)");
    for (const std::string& name : o.scenes) {
        const SceneChoice* s = find_scene(name);
        if (s && o.rounds > 0) report_scene(*s, o);
    }
    if (o.switches > 0) report_switches(o.switches);
    final_release();
    if (o.peaks > 0) report_peaks(argv[0], o);
    return 0;
}
