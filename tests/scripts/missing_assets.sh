#!/usr/bin/env bash
# The game started where it finds no assets (no Assets/ in the working
# directory, no installed copy beside the program) says so in one line and
# exits with status 1, writing nothing.
# Usage: missing_assets.sh GAME_BINARY
set -euo pipefail
game="$(realpath "$1")"
fail() {
  echo "missing assets: $*" >&2
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no X display (run under xvfb-run)"
empty="$(mktemp -d "${TMPDIR:-/tmp}/ferrowend-empty-XXXXXX")"
trap 'rm -rf "$empty"' EXIT
cd "$empty"
status=0
ALSOFT_DRIVERS=null timeout 30 "$game" >out.txt 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "exited with $status"
[ "$(wc -l <out.txt)" -eq 1 ] && grep -q "assets" out.txt || fail "printed: $(cat out.txt)"
[ "$(ls -A)" = "out.txt" ] || fail "wrote $(ls -A | tr '\n' ' ')"
echo "missing assets: passed ($(cat out.txt))"
