#!/usr/bin/env bash
# Installs the named Debian packages that are missing (with sudo when not
# root); quiet and quick when all are in place. apt's output goes to a log,
# with a progress line at least every 20 s while it works.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/progress.sh"
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

noun=packages
if ((${#missing[@]} == 1)); then noun=package; fi
say "Installing ${#missing[@]} Debian $noun (a few hundred MB the first time): ${missing[*]}"
as_root_advice="as root: apt-get update && apt-get install -y ${missing[*]}"

# Root rights first, in the open: sudo may ask for a password here, and when
# it cannot ask (no terminal) or refuses, that is what the player is told.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Installing needs root rights and sudo is not installed; install the packages $as_root_advice"
    exit 1
  fi
  if ! sudo -n -v 2>/dev/null; then
    if (: </dev/tty) 2>/dev/null; then
      refusal="$(sudo -v 2>&1 </dev/tty)" || {
        echo "Installing needs root rights and sudo refused them:"
        printf '%s\n' "$refusal" | sed 's/^/  /'
        echo "Run this again and give your password, or install the packages $as_root_advice"
        exit 1
      }
    else
      echo "Installing needs root rights: sudo needs your password, but there is no terminal to ask on"
      sudo -n -v 2>&1 | sed 's/^/  /' || true
      echo "Run this again from a terminal (sudo then asks for your password), or install the packages $as_root_advice"
      exit 1
    fi
  fi
  as_root=(sudo)
fi

apt_log="$(mktemp "${TMPDIR:-/tmp}/ferrowend-apt-XXXXXX.log")"
packages_done() {
  echo "installing: $(grep -c '^Setting up ' "$apt_log" || true) packages set up"
}
# sudo resets the environment, so the front end is set inside it: apt must
# never stop to ask a question nobody sees.
apt_get() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q "$@"; }
for step in "update" "install -y ${missing[*]}"; do
  # shellcheck disable=SC2086 # the step is words on purpose
  if ! run_logged packages_done "$apt_log" apt_get $step; then
    tail -n 30 "$apt_log"
    echo "apt-get ${step%% *} failed (its last lines above); apt's whole output is in $apt_log"
    exit 1
  fi
done
rm -f "$apt_log"
