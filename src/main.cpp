#include "app/scene_table.hpp"
#include "core/engine.hpp"

int main() {
    return fw::run_program(fw::scene_table());
}
