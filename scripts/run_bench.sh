#!/usr/bin/env bash
# Runs the benchmarks of a Release build, the automated-play throughput run,
# and the window's start-up, per-frame and idle figures against a bare SDL
# program (needs Xvfb or a display; skipped without either).
set -euo pipefail
build=${1:-build}
for b in "$build"/bench/*Bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.5
done
if [ -x "$build/blackjack" ]; then
  echo "== automated play, 20000 rounds, 6 decks"
  "$build/blackjack" --headless --autoplay 20000 --decks 6 --seed 7 --quiet | tail -n 1
  echo "== the same at the Instant game speed"
  "$build/blackjack" --headless --autoplay 20000 --decks 6 --seed 7 --quiet --speed instant | tail -n 1
fi
if [ -x "$build/blackjack" ] && { [ -n "${DISPLAY:-}" ] || command -v xvfb-run >/dev/null; }; then
  echo "== window start-up, frames and idle (scripts/measure_startup.sh)"
  "$(dirname "$0")/measure_startup.sh" "$build" 9
fi
