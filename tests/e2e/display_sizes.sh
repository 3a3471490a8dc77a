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
command -v Xvfb >/dev/null || fail "Xvfb is missing"
source "$(dirname "${BASH_SOURCE[0]}")/../virtual_display.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/ferrowend-sizes-XXXXXX")"
trap 'rm -rf "$work"' EXIT
ln -s "$assets" "$work/Assets"

# One start inside a display: waits for the game's own signs, not for a time
# (under load a start can take long): the window, then the geometry wanted,
# then (full screen) a drawn letterboxed frame. Prints the last geometry seen
# as "WIDTHxHEIGHT+X+Y" and ends the game. The limit only ends a start that
# never gets there.
cat >"$work/one_start.sh" <<'INNER'
set -euo pipefail
game="$1"; screen_check="$2"; shot="$3"; wanted="$4"; check_bars="$5"
limit=120
ALSOFT_DRIVERS=null "$game" >/dev/null 2>"$shot.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# A start that goes wrong says which sign never came and what the game said.
give_up() {
  echo "$1 after ${SECONDS} s" >&2
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
    echo "the game had ended with status $status" >&2
  fi
  sed 's/^/  game: /' "$shot.log" >&2
  exit 3
}
find_window() {
  xdotool search --name '^Ferrowend$' 2>/dev/null | head -n 1 || true
}
window=""
until [ -n "$window" ]; do
  [ "$SECONDS" -lt "$limit" ] || give_up "no game window"
  kill -0 "$pid" 2>/dev/null || give_up "the game ended before its window showed"
  window="$(find_window)"
  [ -n "$window" ] || sleep 0.2
done
# Empty while the window found is gone (made anew); it is then looked up again.
geometry() {
  local shell_vars
  shell_vars="$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || return 0
  eval "$shell_vars"
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}
got="$(geometry)"
while [ "$got" != "$wanted" ] && [ "$SECONDS" -lt "$limit" ]; do
  kill -0 "$pid" 2>/dev/null || give_up "the game ended at ${got:-no geometry}"
  sleep 0.2
  [ -n "$got" ] || window="$(find_window)"
  got="$(geometry)"
done
if [ "$check_bars" = 1 ]; then
  until "$screen_check" grab "$shot" >/dev/null && "$screen_check" bars "$shot" >/dev/null; do
    [ "$SECONDS" -lt "$limit" ] || break
    sleep 0.2
  done
fi
echo "$got"
INNER

# Game.sav with the defaults and the window mode set to windowed.
windowed_settings() {
  printf '\x00\x00\x80\x3f\x00\x00\xa0\x41\x39\x12\x03\x10\x65\x66\x05\x06'
  printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
}

# One start in a display of its own; sets got. A start that fails says why.
start_in_display() {
  got="$(virtual_display "$1" bash one_start.sh "$game" "$screen_check" "$2" "$3" "$4")"
}

# screen size, expected windowed geometry
cases="1366x768:1365x768+0+0 2560x1080:1920x1080+320+0 2560x1440:1920x1080+320+180"
cd "$work"
for c in $cases; do
  screen="${c%%:*}"
  expected="${c#*:}"
  windowed_settings >Game.sav
  start_in_display "$screen" "$work/windowed.png" "$expected" 0 ||
    fail "$screen: the windowed start failed"
  [ "$got" = "$expected" ] || fail "$screen: windowed at $got, expected $expected"
  rm -f Game.sav
  start_in_display "$screen" "$work/full.png" "$screen+0+0" 1 ||
    fail "$screen: the full-screen start failed"
  [ "$got" = "$screen+0+0" ] || fail "$screen: full screen at $got"
  "$screen_check" bars "$work/full.png" || fail "$screen: the full screen is not letterboxed"
  echo "e2e display sizes: $screen windowed $expected, full screen letterboxed"
done
echo "e2e display sizes: passed"
