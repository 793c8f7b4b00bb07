#!/usr/bin/env bash
# A lost level with no repair in stock: the defeat window counts the repair
# offer down over the standing battle, then gives way to the final buttons.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_frame.sh"
source "$(dirname "$0")/battle_points.sh"

lost_at=3446  # the frame the base falls at with this seed and these taps
{
    echo "0 back"  # the level's new-turret notice, closed before the battle's first step
    for frame in $(seq 2 300 4000); do printf "%d tap $next_wave\n" "$frame"; done
} >"$work/lose.script"
run "the defeat" --scene level:0:2 --frames $((lost_at + 131)) --seed 3 --data-dir "$work/a" \
    --script "$work/lose.script" --screenshot-at "$((lost_at - 1)),$((lost_at + 15)),$((lost_at + 130))" \
    "$work/shot-%d.png" --dump-state "$work/offer.json"
expect_state "the base fell with no repair in stock" "$work/offer.json" 'lost and healths == 0 and window == 7'
expect_state "the offer counts down" "$work/offer.json" \
    'defeat == {"title": "Your base was destroyed", "timer": "00:03", "offer": True, "buttons": False, "watch": False}'
# 60 % of the window's width, centred: 768 x 165 pixels of panel under a 77-pixel header.
expect_window_frame "the defeat window" "$work/shot-$((lost_at + 15)).png" "$work/shot-$((lost_at - 1)).png" \
    256 201 1024 442

run "the end of the offer" --scene level:0:2 --frames $((lost_at + 331)) --seed 3 --data-dir "$work/b" \
    --script "$work/lose.script" --screenshot-at $((lost_at + 330)) "$work/shot-%d.png" \
    --dump-state "$work/final.json"
expect_state "the final buttons replace the offer" "$work/final.json" \
    'defeat == {"title": "Your base was destroyed", "timer": "", "offer": False, "buttons": True, "watch": True}'
expect_state "the battle stays still behind it" "$work/final.json" 'window == 7 and lost'
# Where "Restart", "Levels" and "Main menu" now stand, the picture changed; the
# header did not.
for x in 386 578 770; do
    before=$(brightness "$work/shot-$((lost_at + 130)).png" "$x" 330 124 60)
    after=$(brightness "$work/shot-$((lost_at + 330)).png" "$x" 330 124 60)
    ((after - before > 8 || before - after > 8)) || fail "no button appeared at x $x ($before -> $after)"
done
# The two-line "Main menu" reads as large as the one-line titles beside it:
# its white letters cover about as much of its button as "Levels" does of its own.
final_shot="$work/shot-$((lost_at + 330)).png"
levels_light=$("$pngprobe" "$final_shot" count 578 320 124 80 200)
main_menu_light=$("$pngprobe" "$final_shot" count 770 320 124 80 200)
((main_menu_light * 4 >= levels_light * 3)) ||
    fail "the \"Main menu\" title is small: $main_menu_light light pixels against $levels_light of \"Levels\""
expect_eq "the header stays" \
    "$(mean_rgb "$work/shot-$((lost_at + 130)).png" 300 205 100 20)" \
    "$(mean_rgb "$work/shot-$((lost_at + 330)).png" 300 205 100 20)"

# "Restart": the level starts again on its new-turret notice, which holds the
# new battle still (the old level's going must not set it running).
{
    cat "$work/lose.script"
    printf "%d tap $defeat_restart\n" $((lost_at + 331))
} | sort -s -n -k1,1 >"$work/restart.script"  # script lines go in frame order
run "the restart" --scene level:0:2 --frames $((lost_at + 400)) --seed 3 --data-dir "$work/c" \
    --script "$work/restart.script" --dump-state "$work/restart.json"
expect_state "the level afresh, on its notice" "$work/restart.json" \
    'not lost and waves_started == 0 and window == 10 and paused'
finish
