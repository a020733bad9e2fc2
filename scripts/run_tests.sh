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

# shellcheck source=scripts/display.sh
. "$(dirname "$0")/display.sh"
use_display
# No sound card is needed: the game runs silent without one.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
run_all
