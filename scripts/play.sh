#!/usr/bin/env bash
# Builds everything that is out of date, then starts the game from the build
# directory (Assets/, Game.sav and Saves/ live there).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  cat <<'MSG'
No display: the game opens a window, so start it from a desktop session (a
terminal inside your desktop). To try it on a machine without one, run it in
a virtual display:  xvfb-run -a -s "-screen 0 1920x1080x24" ./scripts/play.sh
MSG
  exit 1
fi
"$root/scripts/setup.sh"
cd "${FERROWEND_BUILD_DIR:-$root/build}"
exec ./ferrowend
