#!/usr/bin/env bash
# Screenshots of the speed and comfort settings: the settings rows, the table
# in high contrast, in large text and in both, and the card-face panel's
# advice, at a phone and a desktop size, in English and German, into the
# folder given (docs/screens/ when none is):
#   scripts/screens_access.sh [build] [out]
set -euo pipefail
build=${1:-build}
out=${2:-docs/screens}
mkdir -p "$out"
data=$(mktemp -d)
here=$(dirname "$0")
# shellcheck source=scripts/display.sh
. "$(dirname "$0")/display.sh"
use_display 'rm -rf "$data"'
offline_game

# Window pixels "x,y" of what the scripts press, per window size: the lobby's
# Play, the table's menu button (it opens the settings), the middle of the
# settings list, and its card-face row.
spot() {
  case "$1:$2" in
    540x960:play) echo 150,907 ;;
    540x960:settings) echo 497,45 ;;
    540x960:list) echo 270,600 ;;
    540x960:cardface) echo 270,325 ;;
    1920x1080:play) echo 1680,972 ;;
    1920x1080:settings) echo 1835,82 ;;
    1920x1080:list) echo 959,600 ;;
    1920x1080:cardface) echo 959,451 ;;
  esac
}

shot() {  # name size language events after [options...]
  local name=$1 size=$2 lang=$3 events=$4 after=$5 suffix=""
  shift 5
  [ "$lang" = German ] && suffix="_de"
  rm -rf "$data/d" && mkdir -p "$data/d"
  BJ_TEST_EVENTS="$events" "$build/blackjack" --windowed "$size" --language "$lang" --data-dir "$data/d" \
    --seed 1 --screenshot "$out/${name}_${size}${suffix}.png" --screenshot-after "$after" "$@" >/dev/null 2>&1
  echo "$out/${name}_${size}${suffix}.png"
}

for size in 540x960 1920x1080; do
  play=$(spot "$size" play)
  settings=$(spot "$size" settings)
  list=$(spot "$size" list)
  cardface=$(spot "$size" cardface)
  for lang in English German; do
    hand="0.6:click $play; 1.8:key Return; 2.6:key Space"
    shot high_contrast_table "$size" "$lang" "$hand" 5.0 --high-contrast
    shot large_text_table "$size" "$lang" "$hand" 5.0 --large-text
    shot high_contrast_large_text_table "$size" "$lang" "$hand" 5.0 --high-contrast --large-text
    # The settings list scrolled to the speed and comfort rows, plain and in both comforts.
    open="0.6:click $play; 1.8:click $settings; 2.4:wheel $list,-10"
    shot access_settings "$size" "$lang" "$open" 3.4
    shot access_settings_high_contrast_large_text "$size" "$lang" "$open" 3.4 --high-contrast --large-text
    shot card_face_advice "$size" "$lang" "0.6:click $play; 1.8:click $settings; 2.4:click $cardface" 3.4
  done
done
