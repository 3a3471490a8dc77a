// Every rule levelcheck applies to a map, in the order the report lists them.
#include "check.hpp"
#include "level/content_budget.hpp"

namespace fw::check {

Report check_level(const MapShape& shape, const CheckedLevel& level, const std::string& pictures,
                   const std::string& sprites) {
    Report report;
    // The game starts such a level empty, so nothing else about it matters.
    if (const auto refused = over_content_budget(level.map)) {
        report.error("the game refuses this level: " + *refused);
        return report;
    }
    check_format(shape, level, report);
    check_objects(level, report);
    check_camera(level, report);
    check_elevators(level, report);
    check_mechanics(level, report);
    check_route(level, report);
    check_enemy_reach(level, sprites, report);
    check_framing(level, report);
    check_landmarks(level, report);
    if (!pictures.empty()) {
        check_pictures(level, pictures, report);
        check_marks(level, pictures, report);
    }
    return report;
}

}  // namespace fw::check
