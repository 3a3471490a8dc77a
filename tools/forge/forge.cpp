/*
 * Fills one Outputs with the generators' results, turns its pictures into PNG files, then writes
 * changed files and prunes leftover level tiles. Each stage reads what earlier ones left in
 * Outputs, so their order matters. Nothing reaches out_dir until every file's bytes are in memory.
 */
#include "forge.hpp"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "files.hpp"
#include "generators.hpp"
#include "level_pictures.hpp"
#include "outputs.hpp"
#include "review_composites.hpp"
#include "review_sheet.hpp"

namespace fw::forge {

namespace {

// Pictures become PNG bytes on the workers too: encoding is a large share of
// the run.
void encode_pictures(Outputs& out, int threads) {
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < out.pictures.size(); ++i)
        if (out.pictures[i].path.rfind("review/", 0) != 0)  // review-only pictures stay in memory
            jobs.push_back([i](Outputs& o) {
                const Picture& p = o.pictures[i];
                auto bytes = encode_png(p.canvas);
                o.add_file(p.path, std::move(bytes));
            });
    run_jobs(jobs, out, threads);
}

}  // namespace

ForgeReport run_forge(const std::string& source_dir, const std::string& out_dir,
                      const std::string& contact_sheet_path) {
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into 1,
    // and 8 cores into 2.
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
    Outputs out;
    run_jobs(all_jobs(source_dir), out, threads);
    if (!contact_sheet_path.empty()) add_review_composites(out);
    encode_pictures(out, threads);
    // Stamps hash the encoded PNGs and tiles, and throw if one is absent, so encoding comes first.
    add_tile_stamps(out);
    std::sort(out.files.begin(), out.files.end(),
              [](const FileOut& a, const FileOut& b) { return a.path < b.path; });
    ForgeReport report;
    for (const FileOut& f : out.files)
        (write_if_changed(out_dir + "/" + f.path, f.bytes) ? report.written : report.unchanged)++;
    // Deletes tile-folder files not listed in out.files, so the stamps must already be there.
    remove_stale_tiles(out, out_dir);
    // The sheet is left out of the report's counts.
    if (!contact_sheet_path.empty())
        write_if_changed(contact_sheet_path, encode_png(review_sheet(out.pictures)));
    return report;
}

}  // namespace fw::forge
