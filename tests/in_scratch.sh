#!/usr/bin/env bash
# Runs one test command in a scratch folder of its own, with the build's
# Assets/ linked in and TMPDIR inside it: whatever the command writes (a
# Game.sav, Saves/, temporary files) lands there and goes with it, never in
# the build folder, where the player's own files live.
# Usage: in_scratch.sh BUILD_DIR COMMAND [ARG...]
set -uo pipefail
build="$1"
shift
scratch="$(mktemp -d "${TMPDIR:-/tmp}/ferrowend-run-XXXXXX")" || exit 1
trap 'rm -rf "$scratch"' EXIT
if [ -d "$build/Assets" ]; then ln -s "$build/Assets" "$scratch/Assets"; fi
cd "$scratch" || exit 1
TMPDIR="$scratch" "$@"
