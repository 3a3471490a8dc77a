# Sourced by the scripts that run the checked build (test.sh --sanitize,
# soak.sh, fuzz.sh): every finding stops the program with a report.
sanitizer_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$sanitizer_root/scripts/lsan-suppressions.txt:print_suppressions=0"
