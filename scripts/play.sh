#!/usr/bin/env bash
# Builds the game, the forge and the assets where they are out of date (the
# tests and benchmarks are left to test.sh), then starts the game from the
# build directory (Assets/, Game.sav and Saves/ live there).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  # The advice must work as printed, also before the set-up installed Xvfb.
  # The commands are named as this script was, so they run from where it was.
  virtual_display="xvfb-run -a -s \"-screen 0 1920x1080x24\" $0"
  command -v xvfb-run >/dev/null ||
    virtual_display="$(dirname "$0")/install-packages.sh xvfb xauth && $virtual_display"
  cat <<MSG
No display: the game opens a window, so start it from a desktop session (a
terminal inside your desktop). To try it on a machine without one, run it in
a virtual display:
  $virtual_display
MSG
  exit 1
fi
"$root/scripts/setup.sh" play
cd "${FERROWEND_BUILD_DIR:-$root/build}"
exec ./ferrowend
