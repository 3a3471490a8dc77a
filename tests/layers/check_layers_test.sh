#!/usr/bin/env bash
# The layer guard on tiny fake trees: one that keeps the order passes, and
# each kind of fault fails with its own message. Every tree is made in a
# scratch folder from the table below.
set -euo pipefail
checker="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# name | layer order | files as path:included-folder (or path: for none) | exit | expected line
cases=(
  "downward|core → level → game|core/a.hpp: level/b.hpp:core game/c.cpp:level game/d.hpp:core|0|every include goes down the layers"
  "backward|core → level → game|core/a.hpp:game level/b.hpp:core game/c.cpp:level|1|backward include core -> game in src/core/a.hpp"
  "cycle|core → level → game|core/a.hpp:level level/b.hpp:core game/c.hpp:core|1|the folders include each other in a cycle"
  "same floor|core → enemies, bosses → game|core/a.hpp: enemies/b.hpp:bosses bosses/c.hpp:core game/d.hpp:enemies|1|backward include enemies -> bosses in src/enemies/b.hpp"
  "program file|core → app|core/a.hpp:app app/b.hpp:core main.cpp:app|1|backward include core -> app in src/core/a.hpp"
  "unlisted folder|core → game|core/a.hpp: game/b.hpp:core extra/c.hpp:core|1|src/extra/ is in no layer of the README's order"
)

failures=0
for row in "${cases[@]}"; do
  IFS='|' read -r name order files want_status want_line <<<"$row"
  tree="$scratch/${name// /_}"
  mkdir -p "$tree/src"
  printf '# Fake\n\nLayer order:\n\n    %s\n' "$order" >"$tree/README.md"
  for entry in $files; do
    path=${entry%%:*}
    included=${entry#*:}
    mkdir -p "$(dirname "$tree/src/$path")"
    : >"$tree/src/$path"
    [ -n "$included" ] && echo "#include \"$included/x.hpp\"" >>"$tree/src/$path"
  done
  status=0
  output=$("$checker" "$tree" 2>&1) || status=$?
  if [ "$status" -ne "$want_status" ] || ! grep -qF "$want_line" <<<"$output"; then
    echo "FAIL $name: exit $status (want $want_status), want the line: $want_line"
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done
[ "$failures" -eq 0 ]
