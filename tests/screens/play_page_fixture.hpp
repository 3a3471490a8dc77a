// Tests on the menu's play page: a clean program state, then the menu opened
// on the slot panel with whatever slot files the test put into Saves/.
#pragma once

#include <set>
#include <string>

#include "screens/main_menu.hpp"
#include "screens/menu_pages.hpp"
#include "screens/screens_fixture.hpp"
#include "screens/slot_panel.hpp"

namespace fw::test {

class PlayPageTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_screens_state(); }
    void open_play_page() {
        switch_scene(SCENE_MENU);
        show_menu_page(PAGE_PLAY);
    }
    SlotPanel& panel() { return *slot_panel; }
    // Every name in Saves/, slot or not.
    std::set<std::string> files_in_saves() {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(saves()))
            names.insert(e.path().filename().string());
        return names;
    }
};

}  // namespace fw::test
