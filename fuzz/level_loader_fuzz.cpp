// Fuzz target: the level loader and the first seconds of the game scene on
// every map the reader accepts, with the rules of the level the input's
// length picks. Runs from the build directory, whose Assets/ it preloads
// once, so each input costs only its own level start and frames.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/scene_table.hpp"
#include "core/engine.hpp"
#include "core/random.hpp"
#include "core/resources.hpp"
#include "game/game_scene.hpp"
#include "level/level.hpp"
#include "level/level_loader.hpp"
#include "level/map_reader.hpp"
#include "support/level_maps.hpp"
#include "support/scripted_input.hpp"

namespace {

constexpr int FRAMES = 80;  // 4 s at the longest frame: past the opening into play
constexpr float FRAME_TIME = 0.05f;

fw::ScriptedInput scripted;

const std::string& map_file() {
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("ferrowend-fuzz-map-" + std::to_string(getpid()) + ".json"))
                                        .string();
    return path;
}

// Pictures and sounds kept across level starts, so decoding them does not
// swamp the loader's own work.
void preload_assets() {
    for (const char* folder : {"Assets/Sprites", "Assets/Maps", "Assets/Sounds"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".png" || ext == ".wav") fw::load_resource(entry.path().string());
        }
    }
    // A level's own pictures are kept as the level asks for them, cut into
    // chunks: kept whole they are other resources, and each input would decode
    // the level's art again (seconds under the sanitizers).
    for (const fw::LevelFiles& files : fw::LEVEL_FILES)
        for (const char* picture : {files.front, files.back})
            if (picture) fw::load_chunked_texture(picture);
    fw::set_resource_mark();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fw::build_engine();
    fw::install_scenes(fw::scene_table());
    fw::silence_library_messages();
    fw::set_input_source(&scripted);
    preload_assets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!fw::parse_map(text)) return 0;  // the reader's own target covers the rest
    {
        std::ofstream out(map_file(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(size));
    }
    fw::seed_random(1);
    fw::current_level = static_cast<int>(size % fw::LEVEL_COUNT);
    fw::test::use_level_map(map_file());
    fw::switch_scene(fw::SCENE_GAME);
    fw::test::use_level_map("");
    for (int i = 0; i < FRAMES && fw::engine().current_scene == fw::SCENE_GAME; ++i)
        fw::update_scene(FRAME_TIME);
    fw::release_scene();
    std::filesystem::remove(map_file());
    return 0;
}
