#!/usr/bin/env bash
# Installs what is missing, configures the build in build/ and builds the
# named targets (all of them when none is named: the game, its tools, tests,
# benchmarks and assets). Says what it is doing while it works, a line at
# least every 20 s (a first run takes minutes); quiet and quick when
# everything is in place.
# Usage: setup.sh [TARGET...]
set -euo pipefail
shopt -s lastpipe  # the build's last line is read in this shell, which keeps its state
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FERROWEND_BUILD_DIR:-$root/build}"
source "$root/scripts/progress.sh"
targets=("$@")
started=$SECONDS

packages=(build-essential cmake pkg-config libsfml-dev nlohmann-json3-dev
          libgtest-dev googletest libbenchmark-dev libx11-dev libxrandr-dev libfreetype-dev
          xvfb xauth xdotool openbox libopenal1 fonts-averia-serif-gwf clang-format
          lintian desktop-file-utils appstream)
"$root/scripts/install-packages.sh" "${packages[@]}"

configuring() { echo "configuring"; }
# A named target that a newer CMakeLists.txt added is unknown to the old
# makefiles, so a changed build description configures again first.
configured() {
  [ -f "$build/CMakeCache.txt" ] && [ -f "$build/Makefile" ] &&
    [ -z "$(find "$root" -path "$build" -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) \
      -newer "$build/Makefile" -print -quit)" ]
}
if ! configured; then
  say "Configuring the build in $build"
  mkdir -p "$build"
  : >"$build/configure.log"
  if ! run_logged configuring "$build/configure.log" \
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    ${FERROWEND_SANITIZE:+-DFERROWEND_SANITIZE=ON}; then
    tail -n 30 "$build/configure.log"
    echo "Configuring failed; the whole log is in $build/configure.log"
    exit 1
  fi
fi

what_builds="the game, tools and tests"
((${#targets[@]} == 0)) || what_builds="the game and its assets"
building="" percent=0 shown=-10
building_state() { echo "building: $percent%"; }
# Turns the build's output into stage lines and CMake's percentage; a build
# with nothing to do prints nothing. Everything goes to the log as well.
show_build_line() {
  local line="$1"
  printf '%s\n' "$line" >>"$log"
  if [[ $line =~ ^\[\ *([0-9]+)%\]\ (Building|Linking) ]]; then
    [ -n "$building" ] || say "Building $what_builds (a few minutes the first time)"
    building=1
    percent=${BASH_REMATCH[1]}
    if ((percent >= shown + 10)); then
      say "  $percent%"
      shown=$percent
    fi
  elif [[ $line == *"Forging Assets/"* ]]; then
    building=1
    say "Generating assets (every picture, sound and music under Assets/)"
  elif [[ $line == "forge: "* ]]; then
    say "  $line"
  fi
}

log="$build/build.log"
: >"$log"
target_options=()
for target in "${targets[@]}"; do target_options+=(--target "$target"); done
if ! cmake --build "$build" -j"$(nproc)" "${target_options[@]}" 2>&1 |
  relay_lines show_build_line building_state; then
  grep -v '^\[' "$log" | tail -n 200
  echo "Build failed; the whole log is in $log"
  exit 1
fi
grep -E 'warning:' "$log" | head -n 20 || true
[ -z "$building" ] || say "Built $what_builds in $build ($((SECONDS - started)) s in all)"
