#!/usr/bin/env bash
# Installs what is missing, configures and builds the game, its tools, tests
# and assets into build/. Quiet and quick when everything is in place.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FERROWEND_BUILD_DIR:-$root/build}"

packages=(build-essential cmake pkg-config libsfml-dev nlohmann-json3-dev
          libgtest-dev googletest libbenchmark-dev xvfb xauth xdotool
          libopenal1 fonts-averia-serif-gwf clang-format)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Show the build's output only when it fails or warns.
log="$build/build.log"
if ! cmake --build "$build" -j"$(nproc)" >"$log" 2>&1; then
  grep -v '^\[' "$log" | tail -n 200
  echo "Build failed; the whole log is in $log"
  exit 1
fi
grep -E 'warning:' "$log" | head -n 20 || true
