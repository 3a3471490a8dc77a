#!/usr/bin/env bash
# Runs the soak program (bench/soak.cpp) on the checked build: ASan, UBSan and
# the leak checker watch the real frame loop over every scene and level.
# usage: scripts/soak.sh [SECONDS] [INTERVAL] [CYCLE]
#   (defaults: 1800 s, rows every 60 s; CYCLE seconds per level in a fixed
#   cycle of every level and the menu instead of random scene switches)
# FERROWEND_SOAK_PLAIN=1 runs it on the ordinary build instead (its resident
# memory is the game's own, without the sanitizers' quarantine).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-1800}"
interval="${2:-60}"
cycle="${3:-0}"
if [ -z "${FERROWEND_SOAK_PLAIN:-}" ]; then
  export FERROWEND_SANITIZE=1
  export FERROWEND_BUILD_DIR="${FERROWEND_BUILD_DIR:-$root/build-sanitize}"
  source "$root/scripts/sanitizer-env.sh"
fi
build="${FERROWEND_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
cd "$build"
export ALSOFT_DRIVERS=null
exec xvfb-run -a -s "-screen 0 1920x1080x24" ./bench/soak --seconds "$seconds" --interval "$interval" --cycle "$cycle"
