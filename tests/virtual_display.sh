# Sourced by the tests that start the game in a display of their own.
# virtual_display SIZE COMMAND [ARG...] runs the command in a virtual X display
# SIZE (as 1920x1080) wide, then ends that display whatever the command did
# (xvfb-run's own clean-up can stop before it ends the server, leaving one
# behind). The server picks a free display number itself and writes it once
# it takes clients, so that runs side by side never race for one. -noreset: a
# server resets when its last client leaves and refuses a client connecting
# meanwhile, such as the game starting just as a window probe left.
# Status 125: the display did not start.
virtual_display() (
  size="$1"
  shift
  number="$(mktemp "${TMPDIR:-/tmp}/ferrowend-display-XXXXXX")"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${size}x24" 3>"$number" >/dev/null 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number"' EXIT
  until [ "$(wc -l <"$number")" -ge 1 ]; do
    kill -0 "$server" 2>/dev/null || { echo "the virtual display did not start" >&2; exit 125; }
    sleep 0.05
  done
  DISPLAY=":$(head -n 1 "$number")" "$@"
)
