#!/usr/bin/env bash
# Builds everything, then runs every benchmark program under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FERROWEND_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
cd "$build"
export ALSOFT_DRIVERS=null
for b in bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  xvfb-run -a -s "-screen 0 1920x1080x24" "$b" "$@"
done
