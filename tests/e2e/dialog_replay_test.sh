#!/usr/bin/env bash
# Recordings carry the answers their yes/no dialogs got, and a replay gives
# each dialog its recorded answer: the robot's planner game on the first boss,
# which sells turrets, replays to its hash without --dialog-answer; a player's
# sales answered yes and answered no each replay to their own battle whatever
# --dialog-answer says; once a script's answers are used up --dialog-answer
# answers again; a bad answer word is refused with the line it is on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"
bot=${4:?the robot player}

hash_of() { json "$1" 'hash'; }

# Bright pixels of the open-slot marker (its white cross) on slot N of a
# screenshot; none when a turret stands there or a sheet covers it.
slot_x=(370 513 657 800 944)
marker_of() { "$pngprobe" "$1" count $((slot_x[$2] - 12)) 478 24 24 230; }

# The robot's planner sells turrets on the first boss level with seed 1.
if ! "$bot" --level 0:9 --strategy planner --seed 1 --record "$work/boss.rec" \
    --dump-state "$work/boss.json" >"$work/bot.out" 2>&1; then
    fail "the robot's game failed"
fi
expect_state "the robot won the boss level" "$work/boss.json" "won"
[[ $(grep -c '^[0-9]* answer yes$' "$work/boss.rec") -gt 0 ]] || fail "the robot's sales are in its recording"
run "boss replayed" --data-dir "$work/d1" --script "$work/boss.rec" --dump-state "$work/boss-replay.json"
expect_eq "the replay of the robot's sales ends on its hash" "$(hash_of "$work/boss-replay.json")" \
    "$(hash_of "$work/boss.json")"
expect_state "the replay wins as the robot did" "$work/boss-replay.json" "won"

# A player's game on level 2 of the second pack (three turrets): the plasma of
# slot 2 and its sell button; the sheet's close button (a kept plasma's sheet
# stays open); the plasma of slot 4 and its sell button.
cat >"$work/sell.script" <<TAPS
120 tap $slot_2_1_1
130 tap $sheet_sell
190 tap $sheet_close
200 tap $slot_4_1_1
210 tap $sheet_sell
TAPS
level=(--scene level:1:1 --seed 7 --frames 300)
for answer in yes no; do
    run "played, $answer" "${level[@]}" --data-dir "$work/p-$answer" --script "$work/sell.script" \
        --dialog-answer "$answer" --record "$work/$answer.rec" --dump-state "$work/played-$answer.json"
    expect_eq "both answers $answer are recorded" "$(grep -c "^[0-9]* answer $answer\$" "$work/$answer.rec")" 2
done
on_slot='sorted(t["slot"] for t in turrets)'
expect_state "yes sold both plasmas" "$work/played-yes.json" "$on_slot == [3] and window is None"
expect_state "no kept them, the last sheet open" "$work/played-no.json" "$on_slot == [2, 3, 4] and window == 0"

# Replayed with the other answer as the option: the recorded answers hold.
run "yes replayed" --dialog-answer no --data-dir "$work/r-yes" --script "$work/yes.rec" \
    --dump-state "$work/replay-yes.json" --screenshot "$work/replay-yes.png"
run "no replayed" --dialog-answer yes --data-dir "$work/r-no" --script "$work/no.rec" \
    --dump-state "$work/replay-no.json" --screenshot "$work/replay-no.png"
for answer in yes no; do
    expect_eq "the game answered $answer replays to its hash" "$(hash_of "$work/replay-$answer.json")" \
        "$(hash_of "$work/played-$answer.json")"
done
expect_state "the sold game's replay has only the laser" "$work/replay-yes.json" "$on_slot == [3] and gold == 219"
expect_state "the kept game's replay keeps its gold and sheet" "$work/replay-no.json" \
    "$on_slot == [2, 3, 4] and gold == 120 and window == 0"
[[ $(marker_of "$work/replay-yes.png" 2) -gt 100 && $(marker_of "$work/replay-yes.png" 4) -gt 100 ]] ||
    fail "the sold plasmas' slots show open markers in the replay"
[[ $(marker_of "$work/replay-no.png" 2) -lt 20 && $(marker_of "$work/replay-no.png" 4) -lt 20 ]] ||
    fail "the kept game's replay shows the sheet over the slots, no open marker"

# One answer line for two questions: it answers the first question on the
# screen by its frame (at 130 as the first sale is asked, at 150 once it has
# waited there since 131), and the option answers the other once the line is used.
one_answer() {
    # Script lines go in frame order: the answer among the taps.
    { cat "$work/sell.script"; echo "$1 answer no"; } | sort -s -n -k1,1 >"$work/one-$1.script"
    run "one answer at $1" "${level[@]}" --dialog-answer yes --data-dir "$work/o-$1" \
        --script "$work/one-$1.script" --dump-state "$work/one-$1.json" --screenshot "$work/one-$1.png"
}
one_answer 130
expect_state "the first plasma is kept, the second sold" "$work/one-130.json" \
    "$on_slot == [2, 3] and gold == 147 and window is None"
[[ $(marker_of "$work/one-130.png" 2) -lt 20 && $(marker_of "$work/one-130.png" 4) -gt 100 ]] ||
    fail "slot 2 shows its plasma, slot 4 an open marker"
one_answer 150
expect_state "the first plasma is kept, the second sold" "$work/one-150.json" \
    "$on_slot == [2, 3] and gold == 147 and window is None"

# A bad answer word stops the program before it starts, naming the line.
printf "120 tap $slot_2_1_1\n# the sale\n130 answer maybe\n" >"$work/bad.script"
"$program" --headless "${level[@]}" --data-dir "$work/b" --script "$work/bad.script" >"$work/out" 2>"$work/err"
expect_eq "a bad answer is refused" "$?" 2
grep -q 'bad.script: line 3: unknown answer "maybe" (yes, no, third)' "$work/err" ||
    fail "the refusal names the line: $(cat "$work/err")"
finish
