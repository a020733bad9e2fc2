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

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  display=":$(( 90 + RANDOM % 400 ))"
  Xvfb "$display" -screen 0 1280x2400x24 -nolisten tcp >/dev/null 2>&1 &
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
run_ctest
