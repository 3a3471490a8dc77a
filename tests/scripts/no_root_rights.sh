#!/usr/bin/env bash
# install-packages.sh started by a user who cannot get root rights without a
# terminal (no sudo, or sudo that cannot ask for a password): it says what
# failed and how to go on, instead of pointing at an apt log.
# Usage: no_root_rights.sh SOURCE_DIR
set -euo pipefail
root="$(realpath "$1")"
fail() {
  echo "no root rights: $*" >&2
  exit 1
}
missing=ferrowend-no-such-package
command=("$root/scripts/install-packages.sh" "$missing")
# Root runs it as the unprivileged "nobody"; setsid takes the terminal away.
if [ "$(id -u)" -eq 0 ]; then command=(runuser -u nobody -- "${command[@]}"); fi
status=0
out="$(cd / && setsid "${command[@]}" </dev/null 2>&1)" || status=$?
[ "$status" -eq 1 ] || fail "exited with $status: $out"
[[ $out == *"Installing needs root rights"* ]] || fail "does not say that root rights failed: $out"
[[ $out == *"apt-get install -y $missing"* ]] || fail "does not say how to install as root: $out"
[[ $out != *"apt's whole output"* ]] || fail "points at apt's output: $out"
echo "no root rights: passed"
