#!/usr/bin/env bash
# `make fuzz`: builds the libFuzzer harnesses with clang under the address and
# undefined-behaviour sanitizers in build-fuzz/, then runs each for
# FUZZ_SECONDS (default 60) with FUZZ_JOBS parallel workers (default 1). The
# seeds of tests/fuzz/corpus/<Name> are read, never written: what a run finds
# goes to build-fuzz/corpus/<Name>, crashes to build-fuzz/artifacts/. Installs
# clang when it is missing (as root; otherwise prints the command).
set -euo pipefail
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}
build=${FUZZ_BUILD:-build-fuzz}
names=${FUZZ_HARNESSES:-Record Config Language Layout TimeAnswer Options}
src=$(cd "$(dirname "$0")/.." && pwd)

# clang and its runtime (libFuzzer, the sanitizers) come with Debian's clang packages.
if ! command -v clang++ >/dev/null 2>&1 || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq && apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
  else
    echo "make fuzz needs clang with libFuzzer:" >&2
    echo "  sudo apt-get install -y clang libclang-rt-14-dev" >&2
    exit 1
  fi
fi
CC=clang CXX=clang++ cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBJ_FUZZ=ON -DBJ_BENCH=OFF >/dev/null
targets=""
for n in $names; do targets="$targets fuzz_$n"; done
# shellcheck disable=SC2086 # one word per target
cmake --build "$build" -j"${JOBS:-4}" --target $targets

status=0
mkdir -p "$build/artifacts"
for n in $names; do
  mkdir -p "$build/corpus/$n"
  log="$build/fuzz_$n.log"
  echo "fuzz_$n: $seconds s, $jobs worker(s)"
  # Leaks are reported by the sanitizer build of the tests; here a crash, a
  # sanitizer report or a timeout is a finding.
  if ! ASAN_OPTIONS=detect_leaks=0 "$build/tests/fuzz/fuzz_$n" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -jobs="$jobs" -workers="$jobs" \
      -artifact_prefix="$build/artifacts/$n-" "$build/corpus/$n" "$src/tests/fuzz/corpus/$n" >"$log" 2>&1; then
    echo "fuzz_$n: FINDING, see $log and $build/artifacts/" >&2
    status=1
  fi
  if [ "$jobs" -gt 1 ]; then cat fuzz-*.log >>"$log" 2>/dev/null || true; rm -f fuzz-*.log; fi
  runs=$(grep -ho "stat::number_of_executed_units: *[0-9]*" "$log" | awk '{s += $2} END {print s + 0}')
  echo "fuzz_$n: $runs executions"
done
exit $status
