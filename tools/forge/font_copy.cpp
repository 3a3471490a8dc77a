// The menu font: Averia Serif GWF Bold (SIL Open Font License 1.1), installed
// from Debian's fonts-averia-serif-gwf, copied under the name the game loads,
// with its licence beside it.
#include <stdexcept>

#include "files.hpp"
#include "generators.hpp"

namespace fw::forge {

namespace {
constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/averia-gwf/AveriaSerifGWF-Bold.ttf";
constexpr const char* LICENCE_FILE = "/usr/share/doc/fonts-averia-serif-gwf/copyright";

void copy_into(Outputs& o, const char* from, const char* to) {
    auto bytes = read_bytes(from);
    if (bytes.empty())
        throw std::runtime_error(std::string("missing ") + from +
                                 " (install fonts-averia-serif-gwf: scripts/setup.sh)");
    o.add_file(to, std::move(bytes));
}
}  // namespace

void add_font_jobs(std::vector<Job>& jobs, const std::string&) {
    jobs.push_back([](Outputs& o) {
        copy_into(o, FONT_FILE, "Fonts/GallaeciaForte.ttf");
        copy_into(o, LICENCE_FILE, "Fonts/GallaeciaForte-LICENSE.txt");
    });
}

}  // namespace fw::forge
