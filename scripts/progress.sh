# Progress lines for the long steps of the set-up and the test command, so a
# first run never goes quiet for long: a step whose own output is hidden (or
# simply quiet) gets a "still ..." line every TICK_SECONDS. Sourced by the
# scripts.
TICK_SECONDS=20
last_said=$SECONDS

# Prints a progress line and restarts the quiet clock.
say() {
  printf '%s\n' "$*"
  last_said=$SECONDS
}

# Prints "  still WHAT (N s)" when nothing was said for TICK_SECONDS.
tick_if_quiet() {
  if ((SECONDS - last_said >= TICK_SECONDS)); then say "  still $1 ($((SECONDS - step_start)) s)"; fi
}

# Reads lines from standard input and hands each whole line to HANDLER; while
# no line comes, ticks with WHAT (a command whose output names the state, for
# example "building: 40%").
relay_lines() {
  local handler="$1" what="$2" line pending="" status
  step_start=$SECONDS
  while :; do
    status=0
    IFS= read -r -t 1 line || status=$?
    if ((status > 128)); then
      pending+="$line"  # timed out, perhaps part-way through a line
      tick_if_quiet "$($what)"
      continue
    fi
    line="$pending$line"
    pending=""
    if ((status != 0)); then
      [ -z "$line" ] || "$handler" "$line"
      return 0
    fi
    "$handler" "$line"
  done
}

# Runs a command with its output in LOG, ticking with WHAT while it runs.
# Returns the command's status.
run_logged() {
  local what="$1" log="$2" pid
  shift 2
  step_start=$SECONDS
  "$@" >>"$log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    tick_if_quiet "$($what)"
  done
  wait "$pid"
}
