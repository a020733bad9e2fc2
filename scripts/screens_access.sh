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
trap 'rm -rf "$data"' EXIT
here=$(dirname "$0")
if [ -z "${DISPLAY:-}" ]; then
  display=":$(( 500 + RANDOM % 400 ))"
  Xvfb "$display" -screen 0 2600x2400x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$data"' EXIT
  for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
  export DISPLAY="$display"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export BJ_TIME_ENDPOINT_PRIMARY=http://127.0.0.1:9/now BJ_TIME_ENDPOINT_SECONDARY=http://127.0.0.1:9/now

# Window pixel "x,y" of a spot of the lobby (portrait: the bottom bar; landscape: the right column).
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
    spots = {"play": (col, -ch / 2 + 72), "settings": (cw / 2 - 60, ch / 2 - 50), "list": (0, 0)}
else:
    spots = {"play": (-120, -ch / 2 + 105), "settings": (300, ch / 2 - 60), "list": (0, 0)}
x, y = spots[sys.argv[2]]
k = w / cw
print(f"{int((x + cw / 2) * k)},{int((ch / 2 - y) * k)}")
PY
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
  play=$(pixel "$size" play)
  settings=$(pixel "$size" settings)
  list=$(pixel "$size" list)
  for lang in English German; do
    hand="0.6:click $play; 1.8:key Return; 2.6:key Space"
    shot high_contrast_table "$size" "$lang" "$hand" 5.0 --high-contrast
    shot large_text_table "$size" "$lang" "$hand" 5.0 --large-text
    shot high_contrast_large_text_table "$size" "$lang" "$hand" 5.0 --high-contrast --large-text
    # The settings list scrolled down to the speed and comfort rows.
    shot access_settings "$size" "$lang" "0.6:click $settings; 1.4:wheel $list,-6" 2.4
    shot card_face_advice "$size" "$lang" "0.6:click $settings; 1.4:key Tab" 2.4
  done
done
