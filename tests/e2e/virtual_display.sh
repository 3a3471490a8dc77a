# Sourced by the end-to-end tests: virtual_display SIZE COMMAND [ARG...] runs
# the command in a virtual X display of its own, SIZE (as 1920x1080) wide.
# The number starts at a random one (xvfb-run -a goes up from it to a free
# one), so that runs side by side do not race for one. -noreset: an X server
# resets when its last client leaves, and refuses a client that connects
# meanwhile, such as the game starting just as a window probe left.
virtual_display() {
  xvfb-run -a -n $((100 + RANDOM % 800)) -s "-noreset -screen 0 $1x24" "${@:2}"
}
