# Sourced by the test and screenshot scripts.
#   use_display [command to run at exit]
# Without a display, starts a virtual X server on a free display number for
# this script's run (large enough for a 2560 x 1440 desktop window and a
# 1080 x 2340 phone one) and stops it at exit.
use_display() {
  local cleanup=${1:-true}
  trap "$cleanup" EXIT
  if [ -n "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null 2>&1; then
    return 0
  fi
  local number_file
  number_file=$(mktemp)
  # Xvfb picks a free number itself, so runs side by side never collide.
  Xvfb -displayfd 3 -screen 0 2600x2400x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  local pid=$!
  trap "kill $pid 2>/dev/null || true; $cleanup" EXIT
  for _ in $(seq 1 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$number_file")"
  rm -f "$number_file"
}

# The game as the screenshot scripts run it: no sound card, and off the
# network (nothing listens on the discard port).
offline_game() {
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  export BJ_TIME_ENDPOINT_PRIMARY=http://127.0.0.1:9/now BJ_TIME_ENDPOINT_SECONDARY=http://127.0.0.1:9/now
}
