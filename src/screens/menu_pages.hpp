// The five pages of the main menu: what the top row reads and what is shown
// below it on each.
#pragma once

#include <array>
#include <string_view>

#include "screens/main_menu.hpp"

namespace fw {

constexpr int CREDIT_LINE_COUNT = 5;
extern const std::array<std::string_view, CREDIT_LINE_COUNT> credit_names;

constexpr int SETTINGS_OPTION_COUNT = 4;
enum SettingsOption : int { OPTION_LIGHT = 0, OPTION_VOLUME, OPTION_FULL_SCREEN, OPTION_CONTROLS };
extern const std::array<std::string_view, SETTINGS_OPTION_COUNT> SETTINGS_OPTIONS;

// Hides everything page-specific, then lays out page.
void show_menu_page(int page);

}  // namespace fw
