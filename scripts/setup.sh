#!/usr/bin/env bash
# Installs what is missing, configures and builds the game, its tools, tests
# and assets into build/. Says what it is doing while it works (a first run
# takes minutes); quiet and quick when everything is in place.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FERROWEND_BUILD_DIR:-$root/build}"

packages=(build-essential cmake pkg-config libsfml-dev nlohmann-json3-dev
          libgtest-dev googletest libbenchmark-dev libx11-dev libxrandr-dev libfreetype-dev
          xvfb xauth xdotool openbox libopenal1 fonts-averia-serif-gwf clang-format)
"$root/scripts/install-packages.sh" "${packages[@]}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "Configuring the build in $build"
  mkdir -p "$build"
  if ! cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    ${FERROWEND_SANITIZE:+-DFERROWEND_SANITIZE=ON} >"$build/configure.log" 2>&1; then
    tail -n 30 "$build/configure.log"
    echo "Configuring failed; the whole log is in $build/configure.log"
    exit 1
  fi
fi

# Turns the build's output into stage lines and CMake's percentage; a build
# with nothing to do prints nothing. Everything goes to the log as well.
show_progress() {
  local building="" shown=-10 line percent
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ $line =~ ^\[\ *([0-9]+)%\]\ (Building|Linking) ]]; then
      [ -n "$building" ] || echo "Building the game, tools and tests (a few minutes the first time)"
      building=1
      percent=${BASH_REMATCH[1]}
      if ((percent >= shown + 10)); then
        echo "  $percent%"
        shown=$percent
      fi
    elif [[ $line == *"Forging Assets/"* ]]; then
      echo "Generating assets (every picture, sound and music under Assets/)"
    elif [[ $line == "forge: "* ]]; then
      echo "  $line"
    fi
  done
}

log="$build/build.log"
: >"$log"
if ! cmake --build "$build" -j"$(nproc)" 2>&1 | show_progress; then
  grep -v '^\[' "$log" | tail -n 200
  echo "Build failed; the whole log is in $log"
  exit 1
fi
grep -E 'warning:' "$log" | head -n 20 || true
