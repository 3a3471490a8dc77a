#!/usr/bin/env bash
# Re-records the shipped replays: the level walks search every level again
# and write each winning attempt to assets/replays/LEVEL.replay (then the
# build copies them to build/Assets/Replays/). Run it when a change to play
# makes the test command report that a shipped replay no longer wins.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FERROWEND_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
cd "$build"
export ALSOFT_DRIVERS=null
FERROWEND_RECORD_REPLAYS="$root/assets/replays" xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure -j4 -R '^walk_' -V | grep -E ': wrote |Passed|Failed' || true
"$root/scripts/setup.sh"
git -C "$root" status --short -- assets/replays
