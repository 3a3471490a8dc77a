#!/usr/bin/env bash
# Prints the folder-level include graph of src/ and fails on a backward edge
# (a folder including one of its own layer or a higher one) or a cycle,
# against the layer order written in the README's layout section:
#     core → level → combat → enemies, bosses → game → screens → app
# Usage: check-layers.sh [ROOT]   (ROOT holds README.md and src/; default: the repository)
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
readme="$root/README.md"
src="$root/src"

# The first indented line of the README with an arrow is the order.
order_line=$(grep -m1 -E '^ {4}[a-z_]+( *, *[a-z_]+)* *→' "$readme" || true)
if [ -z "$order_line" ]; then
  echo "check-layers: no layer order line (\"    core → level → ...\") in $readme"
  exit 1
fi
declare -A rank
r=0
IFS='>' read -ra floors <<<"$(echo "$order_line" | sed 's/→/>/g')"
for floor in "${floors[@]}"; do
  for folder in $(echo "$floor" | tr ',' ' '); do rank[$folder]=$r; done
  r=$((r + 1))
done

# folder -> folder edges, with the files that make them.
edges=$(cd "$src" && find . -name '*.cpp' -o -name '*.hpp' | sed 's|^\./||' | sort | while read -r f; do
  from=${f%%/*}
  [ "$from" = "$f" ] && from=app  # src/main.cpp is the program
  { grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$f" || true; } |
    sed -E 's/.*"([a-z_]+)\//\1/' | while read -r to; do
      if [ "$to" != "$from" ] && [ -d "$to" ]; then echo "$from $to $f"; fi
    done
done | sort -u)

status=0
echo "Folder include graph of src/ (layer order: $(echo "$order_line" | sed 's/^ *//')):"
if [ -n "$edges" ]; then
  echo "$edges" | awk '{print $1 " -> " $2}' | sort | uniq -c | awk '{printf "  %-8s -> %-8s %3d files\n", $2, $4, $1}'
fi
for folder in $(cd "$src" && find . -mindepth 1 -maxdepth 1 -type d | sed 's|^\./||' | sort); do
  if [ -z "${rank[$folder]+set}" ]; then
    echo "check-layers: src/$folder/ is in no layer of the README's order"
    status=1
  fi
done
while read -r from to file; do
  [ -n "$from" ] || continue
  [ -n "${rank[$from]+set}" ] && [ -n "${rank[$to]+set}" ] || continue
  if [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
    echo "check-layers: backward include $from -> $to in src/$file"
    status=1
  fi
done <<<"$edges"
# A cycle always holds a backward edge; say so in its own words as well.
if [ -n "$edges" ] && ! echo "$edges" | awk '{print $1, $2}' | tsort >/dev/null 2>&1; then
  echo "check-layers: the folders include each other in a cycle"
  status=1
fi
[ $status -eq 0 ] && echo "check-layers: every include goes down the layers"
exit $status
