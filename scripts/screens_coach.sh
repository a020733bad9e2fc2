#!/usr/bin/env bash
# Screenshots of the coach: the hint, the practice note, the review panel (a
# phone and a desktop), the hand history, a practice replay, the coach rows
# of the settings and the statistics with the balance graph, in English and
# German, into the folder given (build/screens/coach/ when none is):
#   scripts/screens_coach.sh [build] [out]
# Without a display a virtual one (Xvfb) is started. The runs are timed
# scripts of real input (BJ_TEST_EVENTS) on a fresh data folder each, with a
# fixed shoe; the history pictures start from a made-up history of 57 rounds
# over 3 sessions, written into the data folder before the game starts.
set -euo pipefail
build=${1:-build}
out=${2:-build/screens/coach}
mkdir -p "$out"
data=$(mktemp -d)
# shellcheck source=scripts/display.sh
. "$(dirname "$0")/display.sh"
use_display 'rm -rf "$data"'
offline_game

# Seeds: a prefs file with the practice notes on, and one with a history.
mkdir -p "$data/notes" "$data/history"
python3 - "$data/notes/prefs.sqlite" "$data/history/prefs.sqlite" <<'PY'
import json, random, sqlite3, sys

prefs = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID"
db = sqlite3.connect(sys.argv[1])
db.execute(prefs)
db.execute("INSERT OR REPLACE INTO prefs(key, value) VALUES('CoachPracticeNotes', 1)")
db.commit()

# Rounds played out by the rules (4 decks, dealer stands on soft 17), so the
# cards, the results and the balance agree; now and then the player strays
# from a simple strategy, and the decision says what it cost.
db = sqlite3.connect(sys.argv[2])
db.execute(prefs)
db.execute("CREATE TABLE IF NOT EXISTS coach_rounds(id INTEGER PRIMARY KEY, played_at TEXT NOT NULL, "
           "room INTEGER NOT NULL, decks INTEGER NOT NULL, h17 INTEGER NOT NULL, surrender INTEGER NOT NULL, "
           "insurance INTEGER NOT NULL, commitment TEXT NOT NULL, cards TEXT NOT NULL, dealer TEXT NOT NULL, "
           "hands TEXT NOT NULL, decisions TEXT NOT NULL, bet INTEGER NOT NULL, net INTEGER NOT NULL, "
           "balance INTEGER NOT NULL, session INTEGER NOT NULL DEFAULT 0)")
rng = random.Random(5)
ranks = "A23456789TJQK"

def value(card):
    r = card[0]
    return 1 if r == "A" else 10 if r in "TJQK" else int(r)

def total(cards):
    t = sum(value(c) for c in cards)
    soft = any(c[0] == "A" for c in cards) and t + 10 <= 21
    return (t + 10 if soft else t), soft

def best(cards, up):
    t, soft = total(cards)
    if soft:
        return "hit" if t <= 17 or (t == 18 and up in (9, 10, 1)) else "stand"
    if t <= 11:
        return "hit"
    if t == 12:
        return "stand" if up in (4, 5, 6) else "hit"
    if t <= 16:
        return "stand" if 2 <= up <= 6 else "hit"
    return "stand"

balance, bet = 5000, 100
for session, (day, count) in enumerate(((1, 18), (2, 25), (3, 14)), start=1):
    for i in range(count):
        deal = lambda: rng.choice(ranks) + rng.choice("CDHS")
        p, d = [deal(), deal()], [deal(), deal()]
        cards = [p[0], d[0], p[1], d[1]]
        up = value(d[0])
        decisions = []
        player_bj = total(p)[0] == 21
        dealer_bj = total(d)[0] == 21
        if not player_bj and not dealer_bj:
            while total(p)[0] < 21:
                right = best(p, up)
                played = right
                if rng.random() < 0.12:
                    played = "stand" if right == "hit" else "hit"
                cost = 0.0 if played == right else round(rng.uniform(0.05, 0.4), 3)
                decisions.append({"played": played, "best": right, "cost": cost, "chips": cost * bet,
                                  "stake": bet, "hand": [value(c) for c in p], "up": up})
                if played == "stand":
                    break
                c = deal()
                p.append(c)
                cards.append(c)
        pt = total(p)[0]
        if not player_bj and not dealer_bj and pt <= 21:
            while total(d)[0] < 17:
                c = deal()
                d.append(c)
                cards.append(c)
        dt = total(d)[0]
        if player_bj and dealer_bj:
            net = 0
        elif player_bj:
            net = bet * 3 // 2
        elif dealer_bj or pt > 21:
            net = -bet
        elif dt > 21 or pt > dt:
            net = bet
        else:
            net = 0 if pt == dt else -bet
        balance += net
        db.execute("INSERT INTO coach_rounds(played_at, room, decks, h17, surrender, insurance, commitment, cards, "
                   "dealer, hands, decisions, bet, net, balance, session) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   ("2027-01-0%dT%02d:%02d:00.0000000Z" % (day, 18 + i // 20, (i * 3) % 60), 0, 4, 0, 0, 0, "",
                    " ".join(cards), " ".join(d), json.dumps([" ".join(p)]), json.dumps(decisions), bet, net,
                    balance, session))
db.commit()
PY

shot() {  # name size language seed events after [extra env]
  local name=$1 size=$2 lang=$3 seed=$4 events=$5 after=$6 suffix=en
  shift 6
  [ "$lang" = German ] && suffix=de
  [ "$size" != 540x960 ] && suffix=$size
  rm -rf "$data/d" && mkdir -p "$data/d"
  [ -n "$seed" ] && cp "$data/$seed/prefs.sqlite" "$data/d/"
  env "$@" BJ_TEST_EVENTS="$events" "$build/blackjack" --windowed "$size" --language "$lang" --data-dir "$data/d" \
    --seed 1 --screenshot "$out/coach-$name-$suffix.png" --screenshot-after "$after" >/dev/null 2>&1
  echo "$out/coach-$name-$suffix.png"
}

# The stack deals 5 and 6 against a 6: the coach has an opinion (double).
stack=BJ_TEST_STACK=5,6,6,10,5
hand="0.6:click 180,881; 1.8:key Return; 2.6:key Space"
# Stand, next round, stand, then the menu's Review.
review="$hand; 4.6:key S; 9.0:key Space; 12.0:key S; 16.0:click 397,45; 17.0:click 164,389"
history="0.6:click 90,721; 1.4:click 432,160"
for lang in English German; do
  shot hint 540x960 "$lang" "" "$hand; 4.6:key /" 5.4 "$stack"
  shot review 540x960 "$lang" "" "$review" 18 "$stack"
  # The review's first round, then its replay.
  shot replay 540x960 "$lang" "" "$review; 17.8:click 419,575; 18.6:click 316,831" 19.8 "$stack"
  shot statistics 540x960 "$lang" history "0.6:click 90,721" 1.8
  shot history 540x960 "$lang" history "$history" 2.4
done
shot note 540x960 English notes "$hand; 4.6:key S" 5.6 "$stack"
shot review 1366x768 English "" \
  "0.6:click 1095,632; 1.8:key Return; 2.6:key Space; 4.6:key S; 9.0:key Space; 12.0:key S; 16.0:click 1163,58; 17.0:click 588,303" \
  18 "$stack"
# The settings from the lobby, scrolled down to the coach rows (hints, practice notes).
shot settings 540x960 German "" "0.6:click 210,720; 1.2:click 400,276; 1.8:wheel 270,600,-11" 3.0
