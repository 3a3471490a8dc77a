#!/usr/bin/env bash
# Builds everything, checks the formatting, then runs every test with a real
# window under Xvfb and real audio through OpenAL's null driver.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FERROWEND_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/check-format.sh"
cd "$build"
export ALSOFT_DRIVERS=null
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure -j"$(nproc)" --timeout 600 "$@"
