#!/usr/bin/env bash
# The mutation check: plants each small fault of tests/mutations/*.txt, one at
# a time, in scratch copies of the source tree, rebuilds incrementally, runs
# the tests of the folder it touched and, when those pass, the whole suite.
# A fault that passes every test survived: either a test is missing or the
# change is no fault at all. Run on demand; not part of the test command.
#
# Usage: scripts/mutate.sh [-s] [-j WORKERS] [-k] [PATTERN]
#   -s          only check that every fault still applies (no build)
#   -j WORKERS  scratch copies planting faults side by side (default: cores / 4)
#   -k          keep going past a survivor without the whole-suite run (faster)
#   PATTERN     only the faults whose file or description matches (grep -E)
# The copies and their builds live in $FERROWEND_MUTATE_DIR (default
# build-mutate/), kept between runs so that later runs rebuild only what changed.
#
# Fault file format: blocks separated by blank lines; '#' lines are comments.
#   file: src/enemies/pathfinding.cpp
#   what: one line saying what the fault does
#   from: the exact original text (must occur exactly once in the file)
#   from+ a further line of the original text
#   to: the replacement (to+ for further lines; "to:" alone deletes)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cores="$(nproc)"
workers=$(((cores + 3) / 4))
quick=0
check_only=0
while getopts "sj:k" opt; do
  case "$opt" in
    s) check_only=1 ;;
    j) workers="$OPTARG" ;;
    k) quick=1 ;;
    *) sed -n '8,15p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
pattern="${1:-}"
scratch="${FERROWEND_MUTATE_DIR:-$root/build-mutate}"
jobs_per_worker=$(((cores + workers - 1) / workers))
# A fault can make a test loop forever; that counts as caught.
test_timeout=300
# The package check reads the package that the test command makes before its
# tests, which a copy's rebuild does not: it would fail for every fault. The
# end-to-end tests start the same game binary.

mkdir -p "$scratch"
results="$scratch/results"

# --- Reading the faults: one record per fault, fields separated by \x1f,
# newlines inside a field written as \x1e.
parse_faults() {
  local f
  for f in "$root"/tests/mutations/*.txt; do
    awk -v src="$(basename "$f")" '
      function flush() {
        if (file != "") printf "%s\x1f%s\x1f%s\x1f%s\x1f%s:%d\n", file, what, from, to, src, line0
        file = ""; what = ""; from = ""; to = ""; have_from = 0; have_to = 0
      }
      /^#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      /^file: / { if (file == "") line0 = NR; file = substr($0, 7); next }
      /^what: / { what = substr($0, 7); next }
      /^from: / { from = substr($0, 7); have_from = 1; next }
      /^from\+ / { from = from "\x1e" substr($0, 7); next }
      /^to:$/ { to = ""; have_to = 1; next }
      /^to: / { to = substr($0, 5); have_to = 1; next }
      /^to\+ / { to = to "\x1e" substr($0, 5); next }
      { printf "%s:%d: not a fault line: %s\n", src, NR, $0 > "/dev/stderr"; bad = 1 }
      END { flush(); exit bad }
    ' "$f"
  done
}

# Plants (mode plant) or checks (mode check) one fault in a copy; prints
# "ok", "stale" (the original text is not there) or "ambiguous".
apply_fault() {
  local mode="$1" target="$2" from="$3" to="$4"
  FROM="$from" TO="$to" MODE="$mode" perl -e '
    local $/; my $path = shift; open(my $in, "<", $path) or do { print "stale\n"; exit };
    my $text = <$in>; close $in;
    my ($from, $to) = ($ENV{FROM}, $ENV{TO});
    s/\x1e/\n/g for ($from, $to);
    my $at = index($text, $from);
    if ($at < 0 || $from eq "") { print "stale\n"; exit }
    if (index($text, $from, $at + 1) >= 0) { print "ambiguous\n"; exit }
    if ($ENV{MODE} eq "plant") {
      substr($text, $at, length $from) = $to;
      open(my $out, ">", $path) or die; print $out $text; close $out;
    }
    print "ok\n";' "$target"
}

# Folder of src/ a fault touches: its tests are the ctest entries named after
# it (core) and its long tests' own entries (core_switches).
folder_of() {
  local rest="${1#src/}"
  echo "${rest%%/*}"
}

# --- One scratch copy per worker: the working tree's files (tracked and new).
# Only a file whose content changed is replaced, and it takes the time of the
# copy, not its own: make goes by times, and the copy's build may be newer
# than the working tree's file (a rebuild after the file changed, still from
# the content before), which would keep the old object.
prepare_copy() {
  local copy="$1"
  local incoming="$copy/incoming"
  mkdir -p "$copy"
  local planted=""
  [ -f "$copy/planted" ] && planted="$(cat "$copy/planted")"
  rm -rf "$incoming"
  mkdir -p "$incoming"
  (cd "$root" && git ls-files --cached --others --exclude-standard |
    while IFS= read -r f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -xf - -C "$incoming"
  # Files gone from the tree go from the copy (its build and logs stay).
  (cd "$copy" && find . \( -path ./build -o -path ./incoming \) -prune -o ! -type d -print) |
    grep -v -x -e ./planted -e ./original -e ./configure.log -e ./build.log |
    while IFS= read -r f; do [ -e "$incoming/$f" ] || [ -L "$incoming/$f" ] || rm -f "$copy/$f"; done
  (cd "$incoming" && find . ! -type d -print) | while IFS= read -r f; do
    if ! cmp -s "$incoming/$f" "$copy/$f"; then
      mkdir -p "$(dirname "$copy/$f")"
      mv -f "$incoming/$f" "$copy/$f"
      touch -h "$copy/$f"
    fi
  done
  rm -rf "$incoming"
  # A run stopped while a fault was planted left its object built from the
  # fault: a new time makes the build redo it.
  [ -n "$planted" ] && touch "$copy/$planted"
  if [ ! -f "$copy/build/CMakeCache.txt" ]; then
    cmake -S "$copy" -B "$copy/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$copy/configure.log" 2>&1
  fi
  cmake --build "$copy/build" -j"$jobs_per_worker" >"$copy/build.log" 2>&1
}

# First failing test names in a ctest log, for the report.
failed_tests() {
  grep -hoE '\[  FAILED  \] [A-Za-z0-9_/.]+|Test +#[0-9]+: [A-Za-z0-9_]+ .*(Failed|Timeout)' "$1" |
    sed -E 's/\[  FAILED  \] //; s/Test +#[0-9]+: ([A-Za-z0-9_]+).*/\1/' | grep -v '^[0-9]*$' |
    sort -u | head -3 |
    paste -sd, -
}

run_ctest() {
  local build="$1" log="$2"
  shift 2
  # Each copy's temporary files apart, so that copies never share a path.
  mkdir -p "$build/mutate-tmp"
  (cd "$build" && TMPDIR="$build/mutate-tmp" ALSOFT_DRIVERS=null \
    ctest --output-on-failure --timeout "$test_timeout" "$@") >"$log" 2>&1
}

# Plants every fault of one worker's share and writes one result line each.
run_worker() {
  local w="$1" list="$2"
  local copy="$scratch/copy$w"
  local n file what from to where state folder log verdict by
  while IFS=$'\x1f' read -r n file what from to where; do
    log="$results/$n.log"
    cp -p "$copy/$file" "$copy/original" 2>/dev/null || true
    echo "$file" >"$copy/planted"
    state="$(apply_fault plant "$copy/$file" "$from" "$to")"
    folder="$(folder_of "$file")"
    verdict=""
    by=""
    if [ "$state" != ok ]; then
      verdict="$state"
    else
      touch "$copy/$file"
      if ! cmake --build "$copy/build" -j"$jobs_per_worker" >"$log" 2>&1; then
        verdict="no-build"
      elif [ -d "$copy/tests/$folder" ] &&
        ! run_ctest "$copy/build" "$log.folder" -j"$jobs_per_worker" -R "^${folder}(_.*)?\$"; then
        verdict="caught"
        by="$(failed_tests "$log.folder")"
      elif [ "$quick" = 1 ]; then
        verdict="survived"
      elif ! run_ctest "$copy/build" "$log.suite" -j"$jobs_per_worker" -E "^(${folder}(_.*)?|package)\$"; then
        verdict="caught"
        by="$(failed_tests "$log.suite") (suite)"
      else
        verdict="survived"
      fi
      # Back to the original text; its new time makes the next build redo it.
      cp "$copy/original" "$copy/$file"
      touch "$copy/$file"
    fi
    rm -f "$copy/planted"
    printf '%s\x1f%s\x1f%s\x1f%s\x1f%s\x1f%s\n' "$n" "$verdict" "$file" "$what" "$by" "$where" \
      >"$results/$n.result"
    printf '%-9s %3s  %-40s %s%s\n' "$verdict" "$n" "$file" "$what" "${by:+  [$by]}"
  done <"$list"
  cmake --build "$copy/build" -j"$jobs_per_worker" >/dev/null 2>&1 || true
}

all="$scratch/faults.all"
[ "$check_only" = 1 ] && all="$(mktemp)"
parse_faults | { if [ -n "$pattern" ]; then grep -E -- "$pattern" || true; else cat; fi; } |
  awk '{ printf "%d\x1f%s\n", NR, $0 }' >"$all"
total="$(wc -l <"$all")"
[ "$total" -gt 0 ] || { echo "mutate: no faults match" >&2; exit 2; }
[ "$workers" -le "$total" ] || workers="$total"
if [ "$check_only" = 1 ]; then
  bad=0
  while IFS=$'\x1f' read -r n file what from to where; do
    state="$(apply_fault check "$root/$file" "$from" "$to")"
    [ "$state" = ok ] || { echo "$state: $file: $what ($where)"; bad=$((bad + 1)); }
  done <"$all"
  rm -f "$all"
  echo "mutate: $((total - bad)) of $total faults apply"
  [ "$bad" -eq 0 ]
  exit
fi
echo "mutate: $total faults, $workers scratch copies, $jobs_per_worker jobs each, in $scratch"
rm -rf "$results"
mkdir -p "$results"

# The faults dealt round the copies in turn.
for w in $(seq 1 "$workers"); do : >"$scratch/faults.$w"; done
awk -v k="$workers" -v dir="$scratch" '{ print > (dir "/faults." ((NR - 1) % k + 1)) }' "$all"
echo "mutate: building the scratch copies"
pids=()
for w in $(seq 1 "$workers"); do
  prepare_copy "$scratch/copy$w" &
  pids+=($!)
done
for w in $(seq 1 "$workers"); do
  wait "${pids[$((w - 1))]}" || { echo "mutate: copy $w does not build: $scratch/copy$w/build.log" >&2; exit 1; }
done

start=$SECONDS
pids=()
for w in $(seq 1 "$workers"); do
  [ -s "$scratch/faults.$w" ] || continue
  # -noreset: a server that resets when its last client leaves refuses the
  # next test's window meanwhile.
  xvfb-run -a -n $((100 + RANDOM % 800)) -s "-noreset -screen 0 1920x1080x24" bash -c "$(declare -f apply_fault folder_of failed_tests run_ctest run_worker)
    root='$root' scratch='$scratch' results='$results' quick=$quick
    jobs_per_worker=$jobs_per_worker test_timeout=$test_timeout
    run_worker $w '$scratch/faults.$w'" &
  pids+=($!)
  sleep 1  # xvfb-run -a searches up from a random number; do not race for one
done
for p in "${pids[@]}"; do wait "$p" || true; done

echo
echo "mutate: summary ($(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s of planting)"
caught=0
survived=0
other=0
for f in "$results"/*.result; do
  IFS=$'\x1f' read -r n verdict file what by where <"$f"
  case "$verdict" in
    caught) caught=$((caught + 1)) ;;
    survived)
      survived=$((survived + 1))
      echo "  survived: $file: $what ($where)"
      ;;
    *)
      other=$((other + 1))
      echo "  $verdict: $file: $what ($where)"
      ;;
  esac
done
echo "mutate: $caught caught, $survived survived, $other stale or not building, of $total"
[ "$survived" -eq 0 ] && [ "$other" -eq 0 ]
