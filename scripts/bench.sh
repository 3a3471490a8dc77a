#!/usr/bin/env bash
# Builds everything, then runs every benchmark program under Xvfb, each in a
# scratch folder of its own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FERROWEND_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
cd "$build"
export ALSOFT_DRIVERS=null
for b in bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  # In a scratch folder of its own: a benchmark that starts scenes saves the
  # settings, and build/'s Game.sav is the player's.
  "$root/tests/in_scratch.sh" "$build" xvfb-run -a -s "-screen 0 1920x1080x24" "$build/$b" "$@"
done
