#!/usr/bin/env bash
# Builds everything, checks the formatting, then runs every test with a real
# window under Xvfb and real audio through OpenAL's null driver.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# --sanitize: the same suite on the checked build (ASan + UBSan, every
# finding fatal) in build-sanitize/.
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export FERROWEND_SANITIZE=1
  export FERROWEND_BUILD_DIR="${FERROWEND_BUILD_DIR:-$root/build-sanitize}"
  source "$root/scripts/sanitizer-env.sh"
fi
build="${FERROWEND_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/check-format.sh"
"$root/scripts/check-layers.sh"
cd "$build"
export ALSOFT_DRIVERS=null
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure -j"$(nproc)" --timeout 600 "$@"
