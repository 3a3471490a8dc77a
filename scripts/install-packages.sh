#!/usr/bin/env bash
# Installs the named Debian packages that are missing (with sudo when not
# root); quiet and quick when all are in place.
set -euo pipefail
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  noun=packages
  if ((${#missing[@]} == 1)); then noun=package; fi
  echo "Installing ${#missing[@]} Debian $noun (a few hundred MB the first time): ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  apt_log="$(mktemp "${TMPDIR:-/tmp}/ferrowend-apt-XXXXXX.log")"
  # sudo resets the environment, so the front end is set inside it: apt must
  # never stop to ask a question nobody sees.
  if ! { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
         "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"; } \
       >"$apt_log" 2>&1; then
    tail -n 30 "$apt_log"
    echo "Installing the packages failed; apt's whole output is in $apt_log"
    exit 1
  fi
  rm -f "$apt_log"
fi
