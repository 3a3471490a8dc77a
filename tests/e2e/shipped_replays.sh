#!/usr/bin/env bash
# The shipped replays, verified by the real binary: each plays to "won" with
# every check matched. Damaged, cut, empty, oversized and other-version files
# exit 2 with a one-line reason. Nothing is written into the working folder.
# usage: shipped_replays.sh FERROWEND REPLAYS_FOLDER ASSETS_FOLDER
set -uo pipefail
game="$1"
replays="$2"
assets="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ln -s "$assets" "$work/Assets"
mkdir "$work/bad"
cd "$work"
status=0

fail() {
  echo "FAIL: $*"
  status=1
}

for level in Level1 Level2 Level3 LevelTest; do
  out="$("$game" --verify "$replays/$level.replay")"
  code=$?
  echo "$out"
  if [ $code -ne 0 ] || ! [[ $out =~ ^replay\ $level:\ [0-9]+\ frames,\ won,\ every\ check\ matched$ ]]; then
    fail "$level.replay no longer plays to the win (exit $code). A change to play makes it" \
      "diverge: re-record the shipped replays with scripts/record-replays.sh"
  fi
done

# Byte offsets in a replay: the version after the 4-byte magic; the frame
# count after the start record (its two names are length-prefixed).
good="$replays/LevelTest.replay"
byte_at() { od -An -tu1 -j "$1" -N1 "$good" | tr -d ' '; }
put_byte() { printf "\\x$2" | dd of="$3" bs=1 seek="$1" conv=notrunc status=none; }
build_length=$(byte_at 6)
slot_at=$((7 + build_length + 6 + 4 + 8 + 1 + 8 + 20))
frame_count_at=$((slot_at + 1 + $(byte_at "$slot_at") + 2500))
size=$(stat -c %s "$good")

: >bad/empty.replay
head -c $((size / 2)) "$good" >bad/cut.replay
cp "$good" bad/flipped.replay && put_byte $((size - 40)) 5a bad/flipped.replay
cp "$good" bad/version.replay && put_byte 4 07 bad/version.replay
cp "$good" bad/huge.replay && put_byte $((frame_count_at + 7)) 7f bad/huge.replay
printf 'not a replay' >bad/text.replay

for file in bad/*.replay; do
  out="$("$game" --verify "$file")"
  code=$?
  echo "$out"
  [ $code -eq 2 ] || fail "$file: exit $code, not 2"
  [[ $out =~ ^replay\ $file:\ .+ ]] && [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] ||
    fail "$file: not one line with the reason"
done

# A whole file whose play goes another way: a bit of the generator's second
# word flipped (the first word's low bits never reach a draw; the play hash
# holds the generator's state), the checksum (FNV-1a over every byte before
# it) made to match. It exits 3 at the first check.
fnv1a() {
  local h=$((0xcbf29ce484222325)) b
  for b in $(od -An -v -tu1 -N "$2" "$1"); do h=$(((h ^ b) * 0x100000001b3)); done
  echo "$h"
}
random_at=$((slot_at + 1 + $(byte_at "$slot_at") + 4))
cp "$good" other_play.replay
put_byte "$random_at" "$(printf '%02x' $(($(byte_at "$random_at") ^ 1)))" other_play.replay
sum=$(fnv1a other_play.replay $((size - 8)))
for i in 0 1 2 3 4 5 6 7; do
  put_byte $((size - 8 + i)) "$(printf '%02x' $(((sum >> (8 * i)) & 255)))" other_play.replay
done
out="$("$game" --verify other_play.replay)"
code=$?
echo "$out"
[ $code -eq 3 ] && [[ $out =~ ^replay\ LevelTest:\ diverged\ at\ frame\ 60$ ]] ||
  fail "a replay whose play went another way: exit $code, not 3 with its frame"
rm -f other_play.replay

left="$(ls -A | grep -v -x -e Assets -e bad)"
[ -z "$left" ] || fail "the playbacks wrote: $left"
exit $status
