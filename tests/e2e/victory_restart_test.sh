#!/usr/bin/env bash
# A won level: a laser on the last slot and a meteor strike into every wave
# win the first level; the victory window shows the stars and the score over
# the field, and its "Restart" starts the level again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_frame.sh"
source "$(dirname "$0")/battle_points.sh"

won_at=2356  # the frame the level is won at with this seed and these taps
{
    # The back key closes the level's first teaching page before the battle's
    # first step, and the hint that opens once the first wave is beaten (at
    # frame 778) on the next frame, so the battle keeps its timing.
    printf '0 back\n779 back\n'
    printf "5 tap $last_slot_0_0\n10 tap $shop_laser\n"  # the last slot, the laser in the shop
    for frame in $(seq 20 300 2400); do
        printf "%d tap $next_wave\n%d tap $meteor_strike\n" "$frame" $((frame + 150))  # next wave, meteor strike
    done
} | sort -n >"$work/win.script"
profile "$work/data" 0 0 40 0 0
cp -r "$work/data" "$work/again"

run "the win" --scene level:0:0 --frames $((won_at + 20)) --seed 3 --data-dir "$work/data" \
    --script "$work/win.script" --screenshot-at $((won_at - 1)),$((won_at + 15)) "$work/shot-%d.png" \
    --dump-state "$work/won.json"
expect_state "the level is won" "$work/won.json" 'won and not lost and window == 5'
expect_state "three stars for a whole base" "$work/won.json" 'victory["stars"] == 3'
expect_state "the score rows" "$work/won.json" \
    'victory["rows"][0] == ["Enemies killed: 100%", "+100"] and victory["rows"][1] == ["Base hp saved: 100%", "+100"]'
expect_state "the total adds the rows up" "$work/won.json" \
    'int(victory["rows"][3][1]) == 200 + gold and victory["rows"][2] == ["Money saved: %d" % gold, "+%d" % gold]'
expect_state "the way on" "$work/won.json" 'victory["buttons"] == ["Levels", "Restart", "Next level"]'
# Half the window's width, centred: 640 x 384 pixels of panel under a 90-pixel header.
expect_window_frame "the victory window" "$work/shot-$((won_at + 15)).png" "$work/shot-$((won_at - 1)).png" \
    320 79 960 552

# "Restart", in the middle of the button row.
{
    cat "$work/win.script"
    printf "%d tap $victory_restart\n" $((won_at + 20))
} >"$work/restart.script"
run "the restart" --scene level:0:0 --frames $((won_at + 40)) --seed 3 --data-dir "$work/again" \
    --script "$work/restart.script" --dump-state "$work/again.json"
expect_state "the same level starts again, on its first teaching page" "$work/again.json" \
    'pack == 0 and level == 0 and not won and not lost and waves_started == 0 and tutorial_page == 1'
expect_state "with its own gold again" "$work/again.json" 'gold == 60 and turrets == []'
finish
