// The asset forge: writes every picture, sound, music and font the game
// loads into an Assets/ folder, from the sources under assets/.
//
//   forge --source DIR --out DIR [--stamp FILE] [--contact-sheet FILE]
//   forge --source DIR --tileset-only FILE
//   forge --source DIR --icons DIR --icon-name NAME   (the desktop's icons)
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "files.hpp"
#include "forge.hpp"
#include "icons.hpp"
#include "palette.hpp"
#include "tiles.hpp"

namespace {

struct Options {
    std::string source, out, stamp, contact_sheet, tileset_only, icons, icon_name;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--source")
            o.source = value;
        else if (key == "--out")
            o.out = value;
        else if (key == "--stamp")
            o.stamp = value;
        else if (key == "--contact-sheet")
            o.contact_sheet = value;
        else if (key == "--tileset-only")
            o.tileset_only = value;
        else if (key == "--icons")
            o.icons = value;
        else if (key == "--icon-name")
            o.icon_name = value;
        else
            return false;
    }
    const bool icons = !o.icons.empty() && !o.icon_name.empty();
    return !o.source.empty() && (!o.out.empty() || !o.tileset_only.empty() || icons);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace fw::forge;
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: forge --source DIR --out DIR [--stamp FILE] [--contact-sheet FILE]\n"
                     "       forge --source DIR --tileset-only FILE\n"
                     "       forge --source DIR --icons DIR --icon-name NAME\n");
        return 2;
    }
    try {
        load_palette(o.source + "/art/palette.txt");
        if (!o.tileset_only.empty()) {
            write_if_changed(o.tileset_only, encode_png(render_tileset()));
            return 0;
        }
        if (!o.icons.empty()) {
            std::printf("forge: %d icons written\n", write_icons(o.source, o.icons, o.icon_name));
            return 0;
        }
        const ForgeReport report = run_forge(o.source, o.out, o.contact_sheet);
        std::printf("forge: %d files written, %d unchanged\n", report.written, report.unchanged);
        // The stamp is always rewritten: its time tells the build the run is done.
        if (!o.stamp.empty()) std::ofstream(o.stamp, std::ios::trunc) << "forged\n";
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "forge: %s\n", e.what());
        return 1;
    }
}
