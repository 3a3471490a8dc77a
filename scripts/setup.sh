#!/usr/bin/env bash
# Installs what is missing, configures and builds the game, its tools, tests
# and assets into build/. Says what it is doing while it works (a first run
# takes minutes); quiet and quick when everything is in place.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FERROWEND_BUILD_DIR:-$root/build}"

packages=(build-essential cmake pkg-config libsfml-dev nlohmann-json3-dev
          libgtest-dev googletest libbenchmark-dev libx11-dev libxrandr-dev
          xvfb xauth xdotool libopenal1 fonts-averia-serif-gwf clang-format)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing ${#missing[@]} Debian packages (a few hundred MB the first time): ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  apt_log="$(mktemp "${TMPDIR:-/tmp}/ferrowend-apt-XXXXXX.log")"
  # sudo resets the environment, so the front end is set inside it: apt must
  # never stop to ask a question nobody sees.
  if ! { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
         "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"; } \
       >"$apt_log" 2>&1; then
    tail -n 30 "$apt_log"
    echo "Installing the packages failed; apt's whole output is in $apt_log"
    exit 1
  fi
  rm -f "$apt_log"
fi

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
