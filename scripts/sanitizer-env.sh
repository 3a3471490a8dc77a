# Sourced by the scripts that run the checked build (test.sh --sanitize,
# soak.sh, fuzz.sh): every finding stops the program with a report.
#
# Mesa's software GL driver is loaded with dlopen when a window or texture
# first needs GL and unloaded with dlclose at exit, before the leak checker
# runs; the driver's own allocations then look leaked from an unknown module
# and cannot be told apart by a suppression. Preloading the driver keeps it
# mapped until the end, so its memory stays reachable from its globals and
# nothing of it is reported; every allocation of ours is still checked.
# (The driver then loads before the ASan runtime, hence the link-order flag.)
ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1"
ASAN_OPTIONS+=":check_initialization_order=1:strict_init_order=1"
mesa_driver="/usr/lib/$(gcc -print-multiarch 2>/dev/null)/dri/swrast_dri.so"
if [ -f "$mesa_driver" ]; then
  export LD_PRELOAD="$mesa_driver${LD_PRELOAD:+:$LD_PRELOAD}"
  ASAN_OPTIONS+=":verify_asan_link_order=0"
fi
export ASAN_OPTIONS
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
