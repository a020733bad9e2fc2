#!/usr/bin/env bash
# Screenshots of the lobby, the statistics panel, the table with a hand in
# play and with two split hands, at the window sizes the game is played at (a
# phone, a tall phone and three desktops), in English and German, into the
# folder given (docs/screens/ when none is):
#   scripts/screens.sh [build] [out]
#   scripts/screens.sh build /tmp/shots
# Without a display a virtual one (Xvfb) is started. The runs are timed
# scripts of real input (BJ_TEST_EVENTS), on a fresh data folder each, with a
# fixed shoe (--seed 1).
set -euo pipefail
build=${1:-build}
out=${2:-docs/screens}
sizes="540x960 1080x2340 1920x1080 1366x768 2560x1440"
mkdir -p "$out"
data=$(mktemp -d)

# shellcheck source=scripts/display.sh
. "$(dirname "$0")/display.sh"
use_display 'rm -rf "$data"'
offline_game

# Window pixel "x,y" of a lobby button: the layouts' places, on the canvas the
# window gets (portrait: the bottom bar; landscape: the column at the right).
pixel() {
  python3 - "$1" "$2" <<'PY'
import sys
w, h = map(int, sys.argv[1].split("x"))
a = w / h
landscape = a >= 1.25
rw, rh = (1280, 720) if landscape else (720, 1280)
cw, ch = (rw, rw / a) if a < rw / rh else (rh * a, rh)
if landscape:
    col = cw / 2 - 160
    spots = {"play": (col, -ch / 2 + 72), "stats": (col - 72, -ch / 2 + 460)}
else:
    spots = {"play": (-120, -ch / 2 + 105), "stats": (-240, -ch / 2 + 318)}
x, y = spots[sys.argv[2]]
k = w / cw
print(f"{int((x + cw / 2) * k)},{int((ch / 2 - y) * k)}")
PY
}

shot() {  # name size language events after
  local name=$1 size=$2 lang=$3 events=$4 after=$5 suffix=""
  [ "$lang" = German ] && suffix="_de"
  rm -rf "$data/d" && mkdir -p "$data/d"
  BJ_TEST_EVENTS="$events" "$build/blackjack" --windowed "$size" --language "$lang" --data-dir "$data/d" \
    --seed 1 --screenshot "$out/${name}_${size}${suffix}.png" --screenshot-after "$after" >/dev/null 2>&1
  echo "$out/${name}_${size}${suffix}.png"
}

for size in $sizes; do
  play=$(pixel "$size" play)
  stats=$(pixel "$size" stats)
  for lang in English German; do
    shot lobby "$size" "$lang" "" 1.5
    shot statistics "$size" "$lang" "0.6:click $stats" 1.8
    shot table "$size" "$lang" "0.6:click $play; 1.8:key Return; 2.6:key Space" 5.0
    # The fixed shoe deals a pair of threes: split, the first hand in play.
    shot table_split "$size" "$lang" "0.6:click $play; 1.8:key Return; 2.6:key Space; 4.6:key P" 6.8
  done
done

# The fairness report, over 400 rounds played by the automated player into
# the data folder first; its button is at the statistics panel's foot.
rm -rf "$data/played" && mkdir -p "$data/played"
"$build/blackjack" --headless --autoplay 400 --decks 6 --seed 3 --data-dir "$data/played" --quiet >/dev/null
fairness() {  # size language fairness-button-pixel
  local size=$1 lang=$2 fair=$3 suffix=""
  [ "$lang" = German ] && suffix="_de"
  rm -rf "$data/d" && cp -r "$data/played" "$data/d"
  BJ_TEST_EVENTS="0.6:click $(pixel "$size" stats); 1.6:click $fair" "$build/blackjack" --windowed "$size" \
    --language "$lang" --data-dir "$data/d" --screenshot "$out/fairness_report_${size}${suffix}.png" \
    --screenshot-after 2.8 >/dev/null 2>&1
  echo "$out/fairness_report_${size}${suffix}.png"
}
for lang in English German; do
  fairness 540x960 "$lang" 455,934
  fairness 1920x1080 "$lang" 1212,1035
done
