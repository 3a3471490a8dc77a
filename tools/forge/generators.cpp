#include "generators.hpp"

namespace fw::forge {

std::vector<Job> all_jobs(const std::string& source_dir) {
    std::vector<Job> jobs;
    // The slowest jobs go first so the two workers finish together.
    add_music_jobs(jobs, source_dir);
    add_level_picture_jobs(jobs, source_dir);
    add_sound_jobs(jobs);
    add_screen_jobs(jobs);
    add_world_backdrop_jobs(jobs);
    add_effect_jobs(jobs);
    add_sprite_sheet_jobs(jobs, source_dir);
    add_font_jobs(jobs, source_dir);
    return jobs;
}

}  // namespace fw::forge
