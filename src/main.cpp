/*
 * Hands the command line to run_program and returns its result as the exit code.
 */
#include "app/program.hpp"

int main(int argc, char** argv) {
    return fw::run_program(argc, argv);
}
