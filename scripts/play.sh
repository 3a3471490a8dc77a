#!/usr/bin/env bash
# Builds everything that is out of date, then starts the game from the build
# directory (Assets/, Game.sav and Saves/ live there).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cd "${FERROWEND_BUILD_DIR:-$root/build}"
exec ./ferrowend
