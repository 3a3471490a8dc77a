// The jobs that make the game's assets, one family per source file.
#pragma once

#include <string>
#include <vector>

#include "outputs.hpp"

namespace fw::forge {

// Every job of a full run, reading sources from source_dir.
std::vector<Job> all_jobs(const std::string& source_dir);

void add_sprite_sheet_jobs(std::vector<Job>& jobs, const std::string& source_dir);
void add_font_jobs(std::vector<Job>& jobs, const std::string& source_dir);
void add_effect_jobs(std::vector<Job>& jobs);
void add_screen_jobs(std::vector<Job>& jobs);
void add_world_backdrop_jobs(std::vector<Job>& jobs);
void add_level_picture_jobs(std::vector<Job>& jobs, const std::string& source_dir);
void add_sound_jobs(std::vector<Job>& jobs);
void add_music_jobs(std::vector<Job>& jobs, const std::string& source_dir);

}  // namespace fw::forge
