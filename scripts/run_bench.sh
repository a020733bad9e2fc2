#!/usr/bin/env bash
# Runs the benchmarks of a Release build and the automated-play throughput run.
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
fi
