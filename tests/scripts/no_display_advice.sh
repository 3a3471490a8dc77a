#!/usr/bin/env bash
# play.sh without a display: the advice it prints must work as printed, on a
# fresh machine too, where Xvfb is not installed yet.
# Usage: no_display_advice.sh SOURCE_DIR
set -euo pipefail
root="$(realpath "$1")"
fail() {
  echo "no-display advice: $*" >&2
  exit 1
}
advice_with_path() {
  local status=0 out
  out="$(cd "$root" && env -u DISPLAY PATH="$1" ./scripts/play.sh 2>&1)" || status=$?
  [ "$status" -eq 1 ] || fail "play.sh without a display exited with $status"
  tail -n 1 <<<"$out" | sed 's/^ *//'
}
virtual='xvfb-run -a -s "-screen 0 1920x1080x24" ./scripts/play.sh'

# A machine with Xvfb: the virtual display alone.
command -v xvfb-run >/dev/null || fail "xvfb-run is missing on the test machine"
got="$(advice_with_path "$PATH")"
[ "$got" = "$virtual" ] || fail "with xvfb-run installed the advice is: $got"

# A fresh machine: only what play.sh needs before it gives up, no xvfb-run.
bin="$(mktemp -d "${TMPDIR:-/tmp}/ferrowend-bin-XXXXXX")"
trap 'rm -rf "$bin"' EXIT
for tool in env bash dirname cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
got="$(advice_with_path "$bin")"
installer="./scripts/install-packages.sh"
[[ $got == "$installer "*" && $virtual" ]] ||
  fail "without xvfb-run the advice is: $got"
[ -x "$root/$installer" ] || fail "the advice names $installer, which is not there"
# The packages it installs must be the ones that bring xvfb-run and what it runs.
named=" ${got#"$installer "} "
named="${named%% && *} "
for program in xvfb-run xauth Xvfb; do
  package="$(dpkg -S "$(command -v "$program")" | head -n 1 | cut -d: -f1)"
  [[ $named == *" $package "* ]] || fail "the advice does not install $package (for $program): $got"
done
echo "no-display advice: passed"
