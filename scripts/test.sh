#!/usr/bin/env bash
# Builds everything, checks the formatting, then runs every test with a real
# window under Xvfb and real audio through OpenAL's null driver. Each test
# works in a scratch folder of its own; at the end the command checks that
# the game's own Game.sav, Saves/ and Replays/ in the build folder are as
# they were.
set -euo pipefail
shopt -s lastpipe
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# --sanitize: the same suite on the checked build (ASan + UBSan, every
# finding fatal) in build-sanitize/.
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export FERROWEND_SANITIZE=1
  export FERROWEND_BUILD_DIR="${FERROWEND_BUILD_DIR:-$root/build-sanitize}"
  source "$root/scripts/sanitizer-env.sh"
fi
build="${FERROWEND_BUILD_DIR:-$root/build}"
source "$root/scripts/progress.sh"
"$root/scripts/setup.sh"
# The package holds the ordinary build; the checked build skips its check.
skip=()
if [ -n "${FERROWEND_SANITIZE:-}" ]; then skip=(-E '^package$'); else "$root/scripts/package.sh"; fi
say "Checking the formatting (clang-format)"
"$root/scripts/check-format.sh"
say "Checking the layers"
"$root/scripts/check-layers.sh"

# A test added with plain add_test would run in the build folder, beside the
# player's files: every one goes through ferrowend_add_test (CMakeLists.txt).
stray="$(cd "$root" && git grep -n -E '(^|[^_])add_test\(' -- '*CMakeLists.txt' '*.cmake' |
  grep -v 'add_test(NAME ${name}$' || true)"
if [ -n "$stray" ]; then
  echo "Tests outside a scratch folder (use ferrowend_add_test):"
  echo "$stray"
  exit 1
fi

# Each file the player keeps in the build folder, with its checksum.
player_files() {
  (cd "$build" && find Game.sav Saves Replays -printf '%y %p\n' 2>/dev/null | sort || true)
  (cd "$build" && find Game.sav Saves Replays -type f -exec sha256sum {} + 2>/dev/null | sort || true)
}
before="$(player_files)"

say "Running the tests"
testing() { echo "testing"; }
pass_line() { say "$1"; }
cd "$build"
export ALSOFT_DRIVERS=null
status=0
# -noreset: the display outlives the moments when no test holds it open; a
# server resetting then refuses the next test's window.
xvfb-run -a -s "-noreset -screen 0 1920x1080x24" \
  ctest --output-on-failure -j"$(nproc)" --timeout 600 "${skip[@]}" "$@" 2>&1 |
  relay_lines pass_line testing || status=$?

after="$(player_files)"
if [ "$before" != "$after" ]; then
  echo "The tests changed the game's own files in $build (Game.sav, Saves/, Replays/):"
  diff <(echo "$before") <(echo "$after") | sed 's/^/  /' || true
  exit 1
fi
exit "$status"
