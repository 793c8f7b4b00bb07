#!/usr/bin/env bash
# Each of the HUD's and the windows' shortcuts goes the way of a tap on its
# button: a run with the key and a run with the tap end in the same state and
# the same picture. And the refusals: the turret keys only in the shop, a
# kind the level does not offer is not bought, a weapon key with an empty
# stock changes nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

# play NAME LEVEL FRAMES SCRIPT-LINES...: a run of that level; NAME.json and NAME.png.
play() {
    local name=$1 level=$2 frames=$3
    shift 3
    # The first two levels open on a teaching page: the back key closes it.
    case $level in
        0:0 | 0:1) set -- "1 back" "$@" ;;
    esac
    printf '%s\n' "$@" >"$work/$name.script"
    run "$name" --scene "level:$level" --frames "$frames" --seed 7 --data-dir "$work/data-$name" \
        --script "$work/$name.script" --dump-state "$work/$name.json" --screenshot "$work/$name.png"
}
# same KEY-RUN TAP-RUN: the two runs ended alike.
same() {
    expect_eq "$1 and its tap leave the same state" "$(cat "$work/$1.json")" "$(cat "$work/$2.json")"
    set -- "$1" "$2" $("$pngprobe" "$work/$1.png" diff "$work/$2.png")
    expect_eq "$1 and its tap leave the same picture (pixels that differ)" "$4" 0
}

# Taps in the scene's points of the 1280x720 window, y from the bottom.
open_slot_0="10 tap $slot_0"
laser_in_shop="20 tap $shop_laser"
yes_in_question="20 tap $question_yes"

# The first level but one: a laser from the shop, by 1 and by its button.
play key-1 0:1 25 "$open_slot_0" "20 key 1"
play tap-laser 0:1 25 "$open_slot_0" "$laser_in_shop"
same key-1 tap-laser
expect_state "1 in the shop bought a laser on the slot" "$work/key-1.json" \
    'len(turrets) == 1 and turrets[0]["kind"] == 1 and window is None'
# The shock turret is not on offer yet there: 6 leaves the shop open and buys nothing.
play key-6 0:1 25 "$open_slot_0" "20 key 6"
expect_state "6 for a kind not on offer bought nothing" "$work/key-6.json" \
    'len(turrets) == 0 and window == 3 and gold == 60'
# Without the shop the digits buy nothing.
play key-1-no-shop 0:1 25 "20 key 1"
expect_state "1 with no shop open bought nothing" "$work/key-1-no-shop.json" 'len(turrets) == 0 and window is None'

# Enter answers the question before a slot opens with its "Yes".
play enter 1:1 25 "$open_slot_0" "20 key return"
play tap-yes 1:1 25 "$open_slot_0" "$yes_in_question"
same enter tap-yes
expect_state "Enter opened the slot and went on to the shop" "$work/enter.json" 'window == 3 and free_slots == 1'
# Escape says no.
play escape 1:1 25 "$open_slot_0" "20 key escape"
expect_state "Escape closed the question with nothing paid" "$work/escape.json" \
    'window is None and gold == 120 and free_slots == 0'

# The HUD's buttons, each by its key and by its tap, on a fresh profile with
# no meteor strikes, mines or repairs in stock. A finger held on each of the
# places tapped below shows that button pressed: the taps are on the buttons.
play untouched 0:0 12 "2 hover 600 300"
for place in "$meteor_strike" "$mines" "$repair" "$pause"; do
    play held 0:0 12 "5 down $place"
    set -- $("$pngprobe" "$work/untouched.png" diff "$work/held.png")
    (($2 > 1000)) || fail "no button is pressed at $place"
done
play key-m 0:0 12 "5 key m"
play tap-meteor 0:0 12 "5 tap $meteor_strike"
same key-m tap-meteor
expect_state "M with no strike in stock changed nothing" "$work/key-m.json" 'meteors == 0 and window is None'
play key-n 0:0 12 "5 key n"
play tap-mines 0:0 12 "5 tap $mines"
same key-n tap-mines
play key-h 0:0 12 "5 key h"
play tap-repair 0:0 12 "5 tap $repair"
same key-h tap-repair
play key-p 0:0 12 "5 key p"
play tap-pause 0:0 12 "5 tap $pause"
same key-p tap-pause
expect_state "P opened the pause window" "$work/key-p.json" 'window == 4'
play key-p-again 0:0 12 "5 key p" "8 key p"
expect_state "P again played on" "$work/key-p-again.json" 'window is None'
play enter-in-pause 0:0 12 "5 key p" "8 key return"
expect_state "Enter in the pause window played on" "$work/enter-in-pause.json" 'window is None'
expect_state "H with no repair in stock opened the super-weapon shop" "$work/key-h.json" 'window == 8'
# Under an open window the HUD's keys are out of reach, as its buttons are.
play space-under-shop 0:1 25 "$open_slot_0" "20 key space"
expect_state "Space with the shop open started no wave" "$work/space-under-shop.json" \
    'waves_started == 0 and window == 3'
finish
