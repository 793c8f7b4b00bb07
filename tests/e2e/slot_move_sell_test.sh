#!/usr/bin/env bash
# A level with three turrets and no free slot (level 2 of the second pack, 120
# gold): the player opens a closed slot (the question, "Yes", then the shop)
# and buys a laser there, moves the plasma of slot 4 onto the laser of slot 3
# (they swap), and sells the level-2 plasma of slot 2, once answering yes and
# once no.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

# Taps in the scene's points of the 1280x720 window, y from the bottom.
cat >"$work/question.script" <<TAPS
# the closed marker of slot 0
10 tap $slot_0
TAPS
cat >"$work/yes.script" <<TAPS
10 tap $slot_0
# "Yes"
20 tap $question_yes
TAPS
cat >"$work/play.script" <<TAPS
10 tap $slot_0
20 tap $question_yes
# the laser in the shop
30 tap $shop_laser
# the plasma on slot 4, then its move button, then the laser on slot 3
100 tap $slot_4_1_1
110 tap $sheet_move
120 tap $slot_3_1_1
# once both have risen again: the plasma on slot 2, then its sell button
260 tap $slot_2_1_1
270 tap $sheet_sell
TAPS

level=(--scene level:1:1 --seed 7)
run "question" "${level[@]}" --frames 15 --data-dir "$work/d1" --script "$work/question.script" \
    --dump-state "$work/question.json"
expect_state "a closed slot asks before it opens" "$work/question.json" 'window == 6'
expect_state "nothing is paid for asking" "$work/question.json" 'gold == 120 and free_slots == 0'
expect_state "the slot stays closed meanwhile" "$work/question.json" 'slots[0]["state"] == 3'

run "yes" "${level[@]}" --frames 25 --data-dir "$work/d2" --script "$work/yes.script" --dump-state "$work/yes.json"
expect_state "yes goes on to the shop" "$work/yes.json" 'window == 3 and slot_mode == 3'
expect_state "yes pays the slot price for one more placement" "$work/yes.json" \
    'gold == 120 - slot_price and free_slots == 1'
expect_state "the empty slots are open now" "$work/yes.json" 'slots[0]["state"] == 1 and slots[1]["state"] == 1'

run "sold" "${level[@]}" --frames 400 --data-dir "$work/d3" --script "$work/play.script" --dialog-answer yes \
    --dump-state "$work/sold.json"
run "kept" "${level[@]}" --frames 300 --data-dir "$work/d4" --script "$work/play.script" --dialog-answer no \
    --dump-state "$work/kept.json"

on_slot='{t["slot"]: (t["kind"], t["level"]) for t in turrets}'
expect_state "the laser bought stands on the opened slot" "$work/kept.json" "$on_slot[0] == (1, 1)"
expect_state "the plasma and the laser swapped" "$work/kept.json" "$on_slot[3] == (2, 1) and $on_slot[4] == (1, 1)"
expect_state "answering no keeps the plasma and its sheet" "$work/kept.json" \
    "$on_slot.get(2) == (2, 2) and window == 0"
expect_state "answering no keeps the gold" "$work/kept.json" 'gold == 120 - slot_price - 40'
expect_state "answering yes sells the plasma" "$work/sold.json" "2 not in $on_slot and len(turrets) == 3"
expect_state "the sale closes the sheet and frees a placement" "$work/sold.json" \
    'window is None and free_slots == 1 and slots[2]["state"] == 1'
# A level-2 plasma cost 55 + 90: the sheet offers half of it back.
expect_eq "the gold rises by the sell value" "$(($(json "$work/sold.json" gold) - $(json "$work/kept.json" gold)))" 72
finish
