#!/usr/bin/env bash
# Runs every test of a build through CTest. The window tests need a display:
# without one, a virtual X server (Xvfb) is started for the run.
set -euo pipefail
build=${1:-build}
jobs=${2:-2}

run_ctest() {
  # shellcheck disable=SC2086 # CTEST_ARGS holds several words on purpose
  ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 900 ${CTEST_ARGS:-}
}

# The window tests follow timed scripts of real input: they run after the
# others, two at a time, so the machine's other work does not stretch their
# timings.
run_all() {
  if [ -n "${CTEST_ARGS:-}" ]; then
    run_ctest
    return
  fi
  CTEST_ARGS="-LE e2e" run_ctest
  local window_jobs=$(( jobs < 2 ? jobs : 2 ))
  ctest --test-dir "$build" --output-on-failure -j"$window_jobs" --timeout 900 -L e2e
}

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  display=":$(( 90 + RANDOM % 400 ))"
  # Large enough for a 2560 x 1440 desktop window and a 1080 x 2340 phone one.
  Xvfb "$display" -screen 0 2560x2400x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
  export DISPLAY="$display"
fi
# No sound card is needed: the game runs silent without one.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
run_all
