#!/usr/bin/env bash
# Screenshots of what the table says about a round: the insurance question and
# a taken insurance, split hands settled, every result's cause, the rebet, a
# disabled button's reason and the German table:
#   scripts/screens_feedback.sh [build] [out]
# Each run opens the first room on a fresh data folder with chosen cards on top
# of the shoe (BJ_TEST_STACK) and plays timed input (BJ_TEST_EVENTS).
set -euo pipefail
build=${1:-build}
out=${2:-/tmp/shots-feedback}
mkdir -p "$out"
data=$(mktemp -d)
# shellcheck source=scripts/display.sh
. "$(dirname "$0")/display.sh"
use_display 'rm -rf "$data"'
offline_game

# The lobby's Play button in window pixels (portrait: the bottom bar; landscape: the right column).
play() {
  python3 - "$1" <<'PY'
import sys
w, h = map(int, sys.argv[1].split("x"))
a = w / h
landscape = a >= 1.25
rw, rh = (1280, 720) if landscape else (720, 1280)
cw, ch = (rw, rw / a) if a < rw / rh else (rh * a, rh)
x, y = (cw / 2 - 160, -ch / 2 + 72) if landscape else (-120, -ch / 2 + 105)
k = w / cw
print(f"{int((x + cw / 2) * k)},{int((ch / 2 - y) * k)}")
PY
}

# shot NAME SIZE LANGUAGE STACK RULES "EVENTS AFTER THE DEAL" SECONDS
# The table opens at 1.8 s and Space deals at 2.6 s; later events follow.
shot() {
  local name=$1 size=$2 lang=$3 stack=$4 rules=$5 events=$6 after=$7 suffix=""
  [ "$lang" = German ] && suffix="_de"
  rm -rf "$data/d" && mkdir -p "$data/d"
  BJ_TEST_STACK="$stack" BJ_TEST_RULES="$rules" \
    BJ_TEST_EVENTS="0.6:click $(play "$size"); 1.8:key Return; 2.6:key Space${events:+; $events}" \
    "$build/blackjack" --windowed "$size" --language "$lang" --data-dir "$data/d" --seed 1 \
    --screenshot "$out/${name}_${size}${suffix}.png" --screenshot-after "$after" >/dev/null 2>&1
  echo "$out/${name}_${size}${suffix}.png"
}

for lang in English German; do
  shot insurance_question 720x1280 "$lang" "10,1,9,8" insurance "" 5.0
  shot insurance_question 1280x720 "$lang" "10,1,9,8" insurance "" 5.0
done
shot insurance_taken 720x1280 English "10,1,9,8" insurance "4.6:key Y" 6.2
shot insurance_question 1080x2340 English "10,1,9,8" insurance "" 5.0
shot insurance_question 540x960 German "10,1,9,8" insurance "" 5.0
shot split_playing 1920x1080 German "8,10,8,8,10,3" "" "4.6:key P; 6.0:key S" 8.0

# Split hands settled: 8 8 against 10 8; the first hand stands on 18 (push),
# the second takes a 3 and stands on 11 (lost).
for lang in English German; do
  shot split_settled 720x1280 "$lang" "8,10,8,8,10,3" "" "4.6:key P; 6.0:key S; 8.4:key S" 13.0
done
shot split_settled 1920x1080 English "8,10,8,8,10,3" "" "4.6:key P; 6.0:key S; 8.4:key S" 13.0
shot split_playing 720x1280 English "8,10,8,8,10,3" "" "4.6:key P; 6.0:key S" 8.0

# The longest result line, two sentences: eights split against an ace and a 9,
# the insurance lost and both hands lost.
for size in 720x1280 540x960 1366x768; do
  for lang in English German; do
    shot split_insured_settled "$size" "$lang" "8,1,8,9,10,3" insurance "4.6:key Y; 6.4:key P; 8.0:key S; 10.4:key S" 12.0
  done
done

# Each cause of a result (bet 10 of the first room).
cause() {  # name stack keys
  shot "result_$1" 720x1280 English "$2" surrender "$3" 9.5
}
cause dealer_busts "10,10,10,6,10" "4.6:key S"
cause beats "10,10,10,8" "4.6:key S"
cause blackjack "1,9,13,8" ""
cause push "10,10,8,8" "4.6:key S"
cause bust "10,10,6,7,10" "4.6:key H"
cause dealer_blackjack "10,13,9,1" ""
cause dealer_beats "10,10,7,9" "4.6:key S"
cause surrender "10,10,6,7" "4.6:key R"
shot result_lost 720x1280 German "10,10,7,9" "" "4.6:key S" 9.5
shot result_beats 1920x1080 English "10,10,10,8" "" "4.6:key S" 9.5
shot result_blackjack 1920x1080 German "1,9,13,8" "" "" 9.5

# The rebet after a lost round, while its chips fly.
for lang in English German; do
  shot rebet 720x1280 "$lang" "10,10,7,9" "" "4.6:key S" 7.0
done

# A greyed Surrender under the mouse says why (the dealer shows an ace).
mouse_on_surrender() {  # size -> window pixel of the Surrender button in play
  python3 - "$1" <<'PY'
import sys
w, h = map(int, sys.argv[1].split("x"))
print(f"{int(w * 70 / 720)},{int(h * (1 - 220 / 1280))}")
PY
}
for lang in English German; do
  shot surrender_reason 720x1280 "$lang" "10,1,6,7" surrender "4.6:move $(mouse_on_surrender 720x1280)" 6.0
done

# The German table with a hand in play.
shot table_hand 720x1280 German "10,9,6,7" "" "" 5.0
shot table_hand 1920x1080 German "10,9,6,7" "" "" 5.0
