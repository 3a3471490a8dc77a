#!/usr/bin/env bash
# Plays the real game through with X input: from a first start (no Game.sav,
# no Saves/) past the splash, Play, Load, level 1 with the railgun, into the
# level, pause, quit. Then checks the files it wrote (the attempt's replay
# among them, which --verify must accept) and that the menu showed its title
# page. The game runs as on a machine without a sound card (OpenAL's
# ALSA output aimed at a device that does not exist) and must print nothing.
# First it checks that without a display the game says so in one line and
# exits with an error instead of aborting. Every wait is for a sign of the
# game (its window, its title page, its exit), never for a time alone: the
# limits only end a run that never gets there.
# Usage: play_through.sh GAME_BINARY SCREEN_CHECK ASSETS_DIR
set -euo pipefail
game="$(realpath "$1")"
screen_check="$(realpath "$2")"
assets="$(realpath "$3")"

fail() {
  echo "e2e: $*" >&2
  exit 1
}
command -v xdotool >/dev/null || fail "xdotool is missing"
command -v Xvfb >/dev/null || fail "Xvfb is missing"
source "$(dirname "${BASH_SOURCE[0]}")/../virtual_display.sh"

# The game runs in a virtual display of its own: no window of a test running
# beside it is found in its place or takes its input.
if [ -z "${FERROWEND_E2E_OWN_DISPLAY:-}" ]; then
  export FERROWEND_E2E_OWN_DISPLAY=1
  status=0
  virtual_display 1920x1080 bash "$0" "$@" || status=$?
  exit "$status"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/ferrowend-e2e-XXXXXX")"
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/run" "$work/reference"
ln -s "$assets" "$work/run/Assets"
ln -s "$assets" "$work/reference/Assets"

# The title page to wait for, drawn before the game starts.
(cd "$work/reference" && "$screen_check" title-reference "$work/title.png") ||
  fail "could not draw the title page"

cd "$work/run"
status=0
env -u DISPLAY "$game" >"$work/no_display.txt" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "without a display the game exited with $status"
[ "$(wc -l <"$work/no_display.txt")" -eq 1 ] && grep -q "display" "$work/no_display.txt" ||
  fail "without a display the game printed: $(cat "$work/no_display.txt")"

# A temporary file left by a run killed while it wrote: the start removes it.
printf 'half' > .ferrowend-1.tmp
printf '[alsa]\ndevice = ferrowend-no-such-device\n' >"$work/alsoft.conf"
ALSOFT_DRIVERS=alsa ALSOFT_CONF="$work/alsoft.conf" "$game" >"$work/output.txt" 2>&1 &
game_pid=$!

limit=120  # seconds for each sign
game_state() {
  kill -0 "$game_pid" 2>/dev/null && echo "still running" || echo "ended"
}
# Waits for the window itself, shown on the screen (keys sent before it is
# mapped are lost), not for a time: a loaded machine starts slowly.
window=""
waited=$SECONDS
until [ -n "$window" ] || [ $((SECONDS - waited)) -ge "$limit" ] ||
  ! kill -0 "$game_pid" 2>/dev/null; do
  window="$(xdotool search --onlyvisible --name '^Ferrowend$' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] || sleep 0.2
done
[ -n "$window" ] ||
  fail "the game window never appeared after $((SECONDS - waited)) s (the game had $(game_state); it printed: $(cat "$work/output.txt"))"
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null || true

# Points in window pixels (the window fills the 1920 x 1080 screen).
point() { xdotool mousemove --sync "$1" "$2"; sleep 0.3; }
click() {
  point "$1" "$2"
  xdotool mousemove --sync "$(($1 + 1))" "$2"
  sleep 0.3
  xdotool click 1
  sleep "${3:-0.5}"
}
key() {
  xdotool key "$1"
  sleep "${2:-0.5}"
}
alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended early ($1)"; }

key Escape 0  # skip the splash
point 1900 1070  # off the entries, which light up under the pointer
# The game's events are handled in order, so the clicks below reach the pages
# they are meant for however slowly each page comes; only the screen is
# polled, until it shows the title page.
waited=$SECONDS
until "$screen_check" grab "$work/menu.png" &&
  "$screen_check" title "$work/menu.png" "$work/title.png" >/dev/null; do
  alive "after the splash"
  [ $((SECONDS - waited)) -lt "$limit" ] ||
    fail "the menu did not show its title page within $limit s ($("$screen_check" title "$work/menu.png" "$work/title.png"))"
  sleep 0.5
done

click 80 50 1       # "Play"
click 90 483 2      # "Load": creates the slot New and opens the selection
alive "after Load"
click 512 248       # level 1
click 1000 885      # "Next"
click 512 248       # the railgun
click 1000 885      # "Next"
click 1000 885 6    # "Play": the level starts
alive "in the level"
key Escape 1        # pause
click 960 745 1     # "quit"

waited=$SECONDS
while kill -0 "$game_pid" 2>/dev/null && [ $((SECONDS - waited)) -lt "$limit" ]; do sleep 0.2; done
if kill -0 "$game_pid" 2>/dev/null; then fail "quit did not end the game within $limit s"; fi
wait "$game_pid" || fail "the game exited with an error"
game_pid=""
[ ! -s "$work/output.txt" ] || fail "the game printed: $(head -n 5 "$work/output.txt")"

bytes() { od -An -v -tu1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# Light 1.0, volume 20, the default bindings, full screen, menu track 0, score 0.
expected_settings="0 0 128 63 0 0 160 65 57 18 3 16 101 102 5 6 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"
[ -f Game.sav ] || fail "Game.sav was not written"
[ "$(bytes Game.sav)" = "$expected_settings" ] || fail "Game.sav holds $(bytes Game.sav)"
[ -f Saves/New ] || fail "Saves/New was not written"
[ "$(bytes Saves/New)" = "1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0" ] ||
  fail "Saves/New holds $(bytes Saves/New)"
[ "$(ls Saves)" = "New" ] || fail "Saves/ holds $(ls Saves | tr '\n' ' ')"
[ "$(ls -A | tr '\n' ' ')" = "Assets Game.sav Replays Saves " ] ||
  fail "the working folder holds $(ls -A | tr '\n' ' ')"
# The attempt played by hand was recorded, and the game replays it exactly
# without writing anything.
attempt=Replays/attempt-000001-Level1-quit.replay
[ "$(ls Replays)" = "$(basename "$attempt")" ] || fail "Replays/ holds $(ls Replays | tr '\n' ' ')"
before="$(ls -lR --time-style=full-iso Game.sav Saves Replays)"
verified="$("$game" --verify "$attempt")" || fail "--verify $attempt: $verified"
[[ $verified =~ ^replay\ Level1:\ [0-9]+\ frames,\ quit,\ every\ check\ matched$ ]] ||
  fail "--verify $attempt printed: $verified"
[ "$(ls -lR --time-style=full-iso Game.sav Saves Replays)" = "$before" ] ||
  fail "--verify changed the saved files"
echo "e2e: passed"
