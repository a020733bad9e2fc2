#!/usr/bin/env bash
# Start-up time, peak memory and CPU of the window build against a bare SDL
# program, under Xvfb. Usage: scripts/measure_startup.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  holds blackjack and bare_sdl (default: build)
#   RUNS       start-ups per program; medians are printed (default: 5)
set -euo pipefail

BUILD=${1:-build}
RUNS=${2:-5}
GAME="$BUILD/blackjack"
BARE="$BUILD/bare_sdl"
[ -z "$(find "$BUILD" -maxdepth 1 -name bare_sdl -print -quit 2>/dev/null)" ] && BARE="$BUILD/bench/bare_sdl"
for f in "$GAME" "$BARE" /usr/bin/time; do
  [ -x "$f" ] || { echo "missing: $f (build the blackjack and bare_sdl targets)" >&2; exit 1; }
done

# Without a display, run the whole script again under a virtual one.
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "no DISPLAY and no xvfb-run" >&2; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x1400x24" "$0" "$@"
fi

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# field FILE LABEL: the value after "LABEL: " in /usr/bin/time -v output.
field() { sed -n "s/^[[:space:]]*$2: //p" "$1" | head -n1; }
cpu_of() { awk -v u="$(field "$1" 'User time (seconds)')" -v s="$(field "$1" 'System time (seconds)')" 'BEGIN { printf "%.3f", u + s }'; }
wall_of() { field "$1" 'Elapsed (wall clock) time (h:mm:ss or m:ss)' | awk -F: '{ t = 0; for (i = 1; i <= NF; i++) t = t * 60 + $i; printf "%.3f", t }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# run NAME CMD...: one timed start-up; appends "first_ms rss_kb wall_s" to $TMP/NAME.
run() {
  local name=$1; shift
  local out="$TMP/$name.out"
  /usr/bin/time -v "$@" >/dev/null 2>"$out" || { echo "$name failed:" >&2; cat "$out" >&2; exit 1; }
  local first
  first=$(sed -n 's/.*first frame: \([0-9]*\) ms.*/\1/p' "$out" | head -n1)
  echo "${first:-nan} $(field "$out" 'Maximum resident set size (kbytes)') $(wall_of "$out")" >>"$TMP/$name"
}

for ((i = 0; i < RUNS; i++)); do
  run bare "$BARE"
  run picture "$BARE" --picture
  # Like the bare program, the game ends once its first frame is presented.
  run game "$GAME" --windowed 540x960 --data-dir "$TMP/data" --frames 1
done

col() { awk -v c="$2" '{ print $c }' "$TMP/$1" | median; }
echo "start-up, median of $RUNS runs (540x960 window, Xvfb)"
printf "  %-10s %16s %18s %14s\n" "" "first frame ms" "peak RSS MiB" "wall s"
for name in bare picture game; do
  rss=$(col "$name" 2)
  printf "  %-10s %16s %18s %14s\n" "$(case $name in bare) echo bare_sdl ;; picture) echo "+1 picture" ;; *) echo blackjack ;; esac)" "$(col "$name" 1)" \
    "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" "$(col "$name" 3)"
done
awk -v gf="$(col game 1)" -v bf="$(col bare 1)" -v gr="$(col game 2)" -v br="$(col bare 2)" 'BEGIN {
  printf "  ratio game/bare: first frame %.2fx, peak RSS %.2fx\n", (bf > 0 ? gf / bf : 0), (br > 0 ? gr / br : 0) }'
# What a first frame costs on this GL before any of the game's own work: the
# same bare program drawing one blended full-window picture.
awk -v pf="$(col picture 1)" -v bf="$(col bare 1)" -v pr="$(col picture 2)" -v br="$(col bare 2)" 'BEGIN {
  printf "  ratio one picture/bare (the floor of any drawn frame here): first frame %.2fx, peak RSS %.2fx\n",
    (bf > 0 ? pf / bf : 0), (br > 0 ? pr / br : 0) }'

# CPU per frame: every frame drawn at the frame cap for SECONDS of real time.
SECONDS_BUSY=${BUSY_SECONDS:-10}
busy="$TMP/busy.out"
BJ_REDRAW_ALWAYS=1 /usr/bin/time -v "$GAME" --windowed 540x960 --data-dir "$TMP/data" \
  --screenshot "$TMP/busy.png" --screenshot-after "$SECONDS_BUSY" >/dev/null 2>"$busy"
frames=$(sed -n 's/.*frames: \([0-9]*\) run, \([0-9]*\) drawn.*/\2/p' "$busy" | head -n1)
cpu=$(cpu_of "$busy")
echo "drawing every frame for ${SECONDS_BUSY} s: ${frames:-?} frames drawn, CPU ${cpu} s" \
  "=> $(awk -v c="$cpu" -v f="${frames:-0}" 'BEGIN { if (f > 0) printf "%.2f ms", c * 1000 / f; else print "n/a" }') CPU per frame," \
  "$(awk -v f="${frames:-0}" -v s="$SECONDS_BUSY" 'BEGIN { printf "%.1f", f / s }') fps"

# Idle: a screen left alone for 10 s, measured by the window itself
# (BJ_MEASURE_FROM) from START s after its first frame to the screenshot, so
# neither the start-up nor the screenshot is counted. The table is entered
# with a click on the lobby's Play Now at 1 s (window pixels at 540x960), and
# the swipe guide a first visit shows (an animation) is closed with its Got It.
# The peak RSS is the whole run's, start-up and play included: memory the
# start-up only put off shows here.
# idle_of NAME START [EVENTS]
idle_of() {
  local out="$TMP/idle_$1.out"
  rm -rf "$TMP/idle_data"
  BJ_MEASURE_FROM="$2" BJ_TEST_EVENTS="${3:-}" /usr/bin/time -v "$GAME" --windowed 540x960 --data-dir "$TMP/idle_data" \
    --screenshot "$TMP/idle.png" --screenshot-after $(($2 + 10)) >/dev/null 2>"$out"
  local line rss
  line=$(sed -n 's/.*measured: //p' "$out" | head -n1)
  rss=$(field "$out" 'Maximum resident set size (kbytes)')
  echo "idle $1 for 10 s: ${line:-not measured (see $out)}; peak RSS $(awk -v k="${rss:-0}" 'BEGIN { printf "%.1f", k / 1024 }') MiB"
}
idle_of lobby 2
idle_of table 4 "1:click 180,880; 2.5:click 157,622"
