#!/usr/bin/env bash
# The real game on X screens of other sizes, each in a virtual display of its
# own: a windowed start opens the largest window of the game's aspect that
# fits, centred; a full-screen start takes the screen's own size and shows
# the game letterboxed, black bars around it.
# Usage: display_sizes.sh GAME_BINARY SCREEN_CHECK ASSETS_DIR
set -euo pipefail
game="$(realpath "$1")"
screen_check="$(realpath "$2")"
assets="$(realpath "$3")"

fail() {
  echo "e2e display sizes: $*" >&2
  exit 1
}
command -v xdotool >/dev/null || fail "xdotool is missing"
command -v xvfb-run >/dev/null || fail "xvfb-run is missing"

work="$(mktemp -d "${TMPDIR:-/tmp}/ferrowend-sizes-XXXXXX")"
trap 'rm -rf "$work"' EXIT
ln -s "$assets" "$work/Assets"

# One start inside a display: waits for the window, prints its geometry as
# "WIDTHxHEIGHT+X+Y", saves a screenshot, ends the game.
cat >"$work/one_start.sh" <<'INNER'
set -euo pipefail
game="$1"; screen_check="$2"; shot="$3"
ALSOFT_DRIVERS=null "$game" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=""
for _ in $(seq 1 100); do
  window="$(xdotool search --name '^Ferrowend$' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || exit 3
sleep 2  # the splash draws its first frames
eval "$(xdotool getwindowgeometry --shell "$window")"
"$screen_check" grab "$shot" >/dev/null
echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
INNER

# Game.sav with the defaults and the window mode set to windowed.
windowed_settings() {
  printf '\x00\x00\x80\x3f\x00\x00\xa0\x41\x39\x12\x03\x10\x65\x66\x05\x06'
  printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
}

# screen size, expected windowed geometry
cases="1366x768:1365x768+0+0 2560x1080:1920x1080+320+0 2560x1440:1920x1080+320+180"
cd "$work"
for c in $cases; do
  screen="${c%%:*}"
  expected="${c#*:}"
  windowed_settings >Game.sav
  got="$(xvfb-run -a -s "-screen 0 ${screen}x24" bash one_start.sh "$game" "$screen_check" \
    "$work/windowed.png")" || fail "$screen: the windowed start failed"
  [ "$got" = "$expected" ] || fail "$screen: windowed at $got, expected $expected"
  rm -f Game.sav
  got="$(xvfb-run -a -s "-screen 0 ${screen}x24" bash one_start.sh "$game" "$screen_check" \
    "$work/full.png")" || fail "$screen: the full-screen start failed"
  [ "$got" = "$screen+0+0" ] || fail "$screen: full screen at $got"
  "$screen_check" bars "$work/full.png" || fail "$screen: the full screen is not letterboxed"
  echo "e2e display sizes: $screen windowed $expected, full screen letterboxed"
done
echo "e2e display sizes: passed"
