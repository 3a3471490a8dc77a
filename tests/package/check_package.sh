#!/usr/bin/env bash
# The Debian package that scripts/package.sh built: its desktop entry and
# AppStream metadata validate, lintian finds no error, and the game unpacked
# into a scratch folder (as installed, but anywhere) starts under a virtual
# display of its own with a scratch HOME, shows the title page, quits through
# the menu and leaves its settings under $HOME/.local/share/ferrowend/ and
# nothing in the folder it was started from; started with a HOME where no
# data folder can be made, it still plays and writes nothing at all.
# Usage: check_package.sh BUILD_DIR SCREEN_CHECK
set -euo pipefail
build="$(realpath "$1")"
screen_check="$(realpath "$2")"
fail() {
  echo "package: $*" >&2
  exit 1
}
debs=("$build"/ferrowend_*.deb)
[ -f "${debs[0]}" ] || fail "no package in $build (scripts/package.sh makes it)"
deb="${debs[0]}"
source "$(dirname "${BASH_SOURCE[0]}")/../virtual_display.sh"
for tool in lintian desktop-file-validate appstreamcli Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

work="$(mktemp -d "${TMPDIR:-/tmp}/ferrowend-package-XXXXXX")"
lintian_pid=""
trap '[ -z "$lintian_pid" ] || kill "$lintian_pid" 2>/dev/null; rm -rf "$work"' EXIT
# lintian takes the longest: it runs while the game is tried.
lintian --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>&1 &
lintian_pid=$!

unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop || fail "the desktop entry is invalid"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.txt" 2>&1 ||
  fail "the AppStream metadata is invalid: $(cat "$work/appstream.txt")"

# One start: waits for the window, leaves the splash, takes a screenshot of
# the menu, clicks "Quit" and waits for the game to end with status 0.
cat >"$work/one_start.sh" <<'INNER'
set -euo pipefail
game="$1"; shot="$2"
"$game" >"$shot.out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=""
for _ in $(seq 1 300); do  # up to a minute on a loaded machine
  window="$(xdotool search --name '^Ferrowend$' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "the game ended before its window showed: $(cat "$shot.out")"; exit 1; }
  sleep 0.2
done
[ -n "$window" ] || { echo "the game window never appeared: $(cat "$shot.out")"; exit 1; }
sleep 1
xdotool key Escape  # past the splash
sleep 3
xdotool mousemove --sync 1900 1070
sleep 0.3
"$SCREEN_CHECK" grab "$shot" >/dev/null
# "Quit", the last entry of the menu's top row: hovered, then clicked.
xdotool mousemove --sync 1370 50
sleep 0.3
xdotool mousemove --sync 1371 50
sleep 0.3
xdotool click 1
for _ in $(seq 1 150); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && { echo "Quit did not end the game"; exit 1; }
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "the game exited with $status: $(cat "$shot.out")"; exit 1; }
INNER

home="$work/home"
started_in="$work/started-in"
mkdir "$home" "$started_in"
cd "$started_in"
virtual_display 1920x1080 env -u XDG_DATA_HOME HOME="$home" ALSOFT_DRIVERS=null \
  SCREEN_CHECK="$screen_check" bash "$work/one_start.sh" "$unpacked/usr/games/ferrowend" \
  "$work/menu.png" >"$work/start.txt" 2>&1 ||
  fail "the unpacked game: $(cat "$work/start.txt")"
[ -z "$(ls -A "$started_in")" ] || fail "the game wrote into the folder it was started from: $(ls -A "$started_in")"
data="$home/.local/share/ferrowend"
[ "$(stat -c %s "$data/Game.sav" 2>/dev/null)" = 32 ] || fail "no 32-byte Game.sav in $data: $(ls -A "$data" 2>&1)"

# A data folder that cannot be made (a file where ~/.local/share should be):
# the game still plays and quits, and writes nothing anywhere, neither in the
# folder it started from nor, though the test runs as root, in the package's
# own files beside its assets.
before="$(cd "$unpacked" && find . | sort)"
no_data_home="$work/no-data-home"
mkdir -p "$no_data_home/.local"
echo "a file, not a folder" >"$no_data_home/.local/share"
cd "$started_in"
virtual_display 1920x1080 env -u XDG_DATA_HOME HOME="$no_data_home" ALSOFT_DRIVERS=null \
  SCREEN_CHECK="$screen_check" bash "$work/one_start.sh" "$unpacked/usr/games/ferrowend" \
  "$work/no-data.png" >"$work/no-data.txt" 2>&1 ||
  fail "the unpacked game without a data folder: $(cat "$work/no-data.txt")"
[ -z "$(ls -A "$started_in")" ] || fail "without a data folder the game wrote where it started: $(ls -A "$started_in")"
[ "$(cd "$unpacked" && find . | sort)" = "$before" ] ||
  fail "without a data folder the game wrote into its package: $(diff <(echo "$before") <(cd "$unpacked" && find . | sort))"
[ "$(ls -A "$no_data_home")" = .local ] && [ -f "$no_data_home/.local/share" ] ||
  fail "without a data folder the game changed HOME: $(ls -AR "$no_data_home")"

# The title page as the unpacked assets draw it.
reference="$work/reference"
mkdir "$reference"
ln -s "$unpacked/usr/share/games/ferrowend/Assets" "$reference/Assets"
(cd "$reference" && "$screen_check" title "$work/menu.png") || fail "the menu did not show its title page"

wait "$lintian_pid" || true
lintian_pid=""
if grep -q '^E: ' "$work/lintian.txt"; then fail "lintian: $(grep '^E: ' "$work/lintian.txt")"; fi
echo "package: passed ($(basename "$deb"))"
