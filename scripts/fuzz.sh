#!/usr/bin/env bash
# Fuzz campaigns with clang's libFuzzer under ASan and UBSan. Builds the
# targets into build-fuzz/ and runs each for SECONDS from the ordinary build's
# directory (the level loader plays on its Assets/). New inputs collect in
# build-fuzz/corpus/TARGET/, failing inputs in build-fuzz/findings/; once a
# finding is mended, copy it into fuzz/findings/ so the test command replays it.
# usage: scripts/fuzz.sh [SECONDS] [TARGET...]   targets: map_reader level_loader levelcheck
#        replay_reader picture_stamp cell_tile
# FERROWEND_FUZZ_JOBS=N runs N fuzzing processes per target (default 1).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(map_reader level_loader levelcheck replay_reader picture_stamp cell_tile)
fuzz_build="${FERROWEND_FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${FERROWEND_FUZZ_JOBS:-1}"

"$root/scripts/install-packages.sh" clang libclang-rt-14-dev

"$root/scripts/setup.sh"  # the ordinary build, for Assets/
if [ ! -f "$fuzz_build/CMakeCache.txt" ]; then
  CXX=clang++ cmake -S "$root" -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFERROWEND_SANITIZE=ON -DFERROWEND_FUZZ=ON >/dev/null
fi
if ! cmake --build "$fuzz_build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}" \
  >"$fuzz_build/build.log" 2>&1; then
  grep -v '^\[' "$fuzz_build/build.log" | tail -n 100
  echo "Build failed; the whole log is in $fuzz_build/build.log"
  exit 1
fi

source "$root/scripts/sanitizer-env.sh"
export ALSOFT_DRIVERS=null
cd "${FERROWEND_BUILD_DIR:-$root/build}"
# One job fuzzes in this process, so the level loader's preloaded Assets/ are
# decoded once; more jobs run as forked children, each loading its own.
fork=()
((jobs > 1)) && fork=(-fork="$jobs")
status=0
for t in "${targets[@]}"; do
  mkdir -p "$fuzz_build/corpus/$t" "$fuzz_build/findings"
  echo "== $t for $seconds s"
  xvfb-run -a -s "-screen 0 1920x1080x24" "$fuzz_build/fuzz/fuzz_$t" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 ${fork[@]+"${fork[@]}"} -dict="$root/fuzz/tiled.dict" \
    -artifact_prefix="$fuzz_build/findings/$t-" \
    "$fuzz_build/corpus/$t" "$root/fuzz/seeds" "$root/fuzz/findings" \
    "$root/assets/replays" "$root/tools/levelcheck/fixtures" >"$fuzz_build/$t.log" 2>&1 || status=1
  # The last status line counts every execution (and, forked, every oom,
  # timeout and crash; in one process any of them stops the run with an ERROR).
  grep -E "^#[0-9]+" "$fuzz_build/$t.log" | tail -n 1 || true
  grep -E "ERROR|SUMMARY" "$fuzz_build/$t.log" || true
done
exit $status
