// What the generators hand back: pictures (kept for the review sheet) and
// finished file bytes, collected from several worker threads.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "canvas.hpp"

namespace fw::forge {

struct Picture {
    std::string path;  // relative to Assets/
    Canvas canvas;
    int frame_w = 0, frame_h = 0;  // the review sheet outlines frames of this size (0: whole)
    int review_scale = 2;          // 0 leaves it off the review sheet
};

struct FileOut {
    std::string path;  // relative to Assets/
    std::vector<std::uint8_t> bytes;
};

struct Outputs {
    std::mutex lock;
    std::vector<Picture> pictures;
    std::vector<FileOut> files;

    void add_picture(Picture p);
    void add_file(std::string path, std::vector<std::uint8_t> bytes);
};

using Job = std::function<void(Outputs&)>;

// Runs the jobs on up to `threads` workers; rethrows the first failure.
void run_jobs(const std::vector<Job>& jobs, Outputs& out, int threads);

}  // namespace fw::forge
