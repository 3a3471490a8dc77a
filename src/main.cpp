#include "core/engine.hpp"

int main() {
    return fw::run_program();
}
