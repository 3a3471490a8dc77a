#!/usr/bin/env bash
# The real game beside a window manager (openbox), each case in a virtual
# display of its own. A windowed start under a running manager keeps the
# inside of its frame in the game's shape, the frame whole on the screen. A
# manager that starts while the game runs full screen leaves its input alive:
# clicks still choose menu entries.
# Usage: window_manager.sh GAME_BINARY ASSETS_DIR
set -euo pipefail
game="$(realpath "$1")"
assets="$(realpath "$2")"

fail() {
  echo "e2e window manager: $*" >&2
  exit 1
}
for tool in xdotool Xvfb xprop xwininfo openbox; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done
source "$(dirname "${BASH_SOURCE[0]}")/../virtual_display.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/ferrowend-wm-XXXXXX")"
trap 'rm -rf "$work"' EXIT
ln -s "$assets" "$work/Assets"

# Helpers for the cases, which run inside a display.
cat >"$work/common.sh" <<'INNER'
set -euo pipefail
# Each wait is for a sign; the limits (in tenths of a second) only end a run
# that never gets there, however slowly a loaded machine starts.
limit=1200
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
start_manager() {
  openbox >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 "$limit"); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  exit 4
}
start_game() {
  ALSOFT_DRIVERS=null "$1" >/dev/null 2>&1 &
  pids+=($!)
}
# The newest game window (the game makes its window anew for a manager).
game_window() {
  timeout $((limit / 10)) xdotool search --sync --name '^Ferrowend$' 2>/dev/null | tail -n 1 | grep . || exit 3
}
click() {
  xdotool mousemove --sync "$1" "$2"
  sleep 0.3
  xdotool mousemove --sync "$(($1 + 1))" "$2"
  sleep 0.3
  xdotool click 1
  sleep 1
}
INNER

# Manager first, then a windowed start: prints "WIDTH HEIGHT LEFT RIGHT TOP
# BOTTOM", the inside's size and the frame's extents, once the game has fitted
# its window to the frame (or, failing that, after the limit).
cat >"$work/framed.sh" <<'INNER'
source ./common.sh
start_manager
start_game "$1"
window="$(game_window)"
for _ in $(seq 1 $((limit / 2))); do
  extents="$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  read -r left right top bottom <<<"${extents:-0 0 0 0}"
  [ -n "$extents" ] && [ $((WIDTH + left + right)) -le "$2" ] &&
    [ $((HEIGHT + top + bottom)) -le "$3" ] && break
  sleep 0.2
done
sleep 1  # nothing changes after the fit
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "$WIDTH $HEIGHT $extents"
INNER

# The game full screen first; the manager starts on the splash. Once the game
# has made its window anew, Escape leaves the splash (the keyboard reaches the
# game), then "Setting" and "Full Sceen" are clicked until the window mode is
# saved, which shows that the clicks arrived (a try that came too early for
# the menu leaves it on some page: the next try clicks through again).
cat >"$work/late_manager.sh" <<'INNER'
source ./common.sh
start_game "$1"
first="$(game_window)"
start_manager
for _ in $(seq 1 $((limit / 2))); do
  [ "$(game_window)" != "$first" ] && break
  sleep 0.2
done
sleep 1
xdotool key Escape  # past the splash
sleep 2
for _ in $(seq 1 10); do
  click 400 60   # "Setting"
  click 200 610  # "Full Sceen"
  [ "$(od -An -j16 -N1 -tu1 Game.sav 2>/dev/null | tr -d ' ')" = "1" ] && break
done
exit 0  # the caller reads the window mode
INNER

# Game.sav with the defaults and the window mode set to windowed.
windowed_settings() {
  printf '\x00\x00\x80\x3f\x00\x00\xa0\x41\x39\x12\x03\x10\x65\x66\x05\x06'
  printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
}
window_mode_byte() { od -An -j16 -N1 -tu1 Game.sav | tr -d ' '; }

cd "$work"
screen_w=1366 screen_h=768
windowed_settings >Game.sav
read -r w h left right top bottom < <(virtual_display "${screen_w}x${screen_h}" \
  bash framed.sh "$game" "$screen_w" "$screen_h") || fail "the framed windowed start failed"
outer_w=$((w + left + right)) outer_h=$((h + top + bottom))
[ "$outer_w" -le "$screen_w" ] && [ "$outer_h" -le "$screen_h" ] ||
  fail "the frame ${outer_w}x${outer_h} does not fit the ${screen_w}x${screen_h} screen"
[ "$outer_w" -eq "$screen_w" ] || [ "$outer_h" -eq "$screen_h" ] ||
  fail "the frame ${outer_w}x${outer_h} is not the largest that fits"
# 16:9 to the pixel: the width is the height's 16/9, rounded either way.
off=$((w * 9 - h * 16))
[ "${off#-}" -lt 16 ] || fail "the inside ${w}x${h} is not of the game's shape"
echo "e2e window manager: framed at ${w}x${h} inside ${outer_w}x${outer_h}"

rm -f Game.sav
virtual_display 1920x1080 bash late_manager.sh "$game" ||
  fail "the start before the manager failed"
[ -f Game.sav ] || fail "Game.sav was not written"
[ "$(window_mode_byte)" = "1" ] || fail "after the manager started, clicks did nothing"
echo "e2e window manager: clicks arrive after the manager starts"
echo "e2e window manager: passed"
