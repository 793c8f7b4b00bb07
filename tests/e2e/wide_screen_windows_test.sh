#!/usr/bin/env bash
# On a screen wider than the widest shape the game lays out for (2560x1080,
# against 2:1) the scene stands in the middle between two equal black bars,
# and a tall window, the turret sheet, still fits the screen: its header and
# close button are on the picture, and tapping the close button closes it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

open_sheet="200 tap $slot_2_1_1"  # the plasma on slot 2 of the second zone's second level (scene points)
close_button='868 587'        # the sheet's close button, at the header's right end (y from the bottom)

printf '%s\n' "$open_sheet" >"$work/open.script"
run "the sheet" --window 2560x1080 --scene level:1:1 --seed 7 --script "$work/open.script" --frames 240 \
    --screenshot "$work/open.png" --dump-state "$work/open.json"
expect_state "the turret sheet is open" "$work/open.json" 'window == 0 and paused'
expect_state "the scene takes the widest shape" "$work/open.json" 'visible == [1280, 640]'
# The close button's red disc stands where the tap goes (the picture's y runs from the top).
read -r red green blue <<<"$(mean_rgb "$work/open.png" 1650 75 30 30)"
((red > green + 40 && red > blue + 40)) || fail "no close button on the picture at the header's end: $red $green $blue"
# 2560 - 2160 pixels of bars: 200 on each side, black to their last pixel,
# and the scene from the next one on.
for bar in "0 0 200 1080" "2360 0 200 1080"; do
    [[ $(brightness "$work/open.png" $bar) -eq 0 ]] || fail "the bar at ($bar) is not black"
done
for edge in "200 100 4 800" "2356 100 4 800"; do
    [[ $(brightness "$work/open.png" $edge) -gt 5 ]] || fail "the scene does not reach the bar at ($edge)"
done

printf '%s\n230 tap %s\n' "$open_sheet" "$close_button" >"$work/close.script"
run "the close" --window 2560x1080 --scene level:1:1 --seed 7 --script "$work/close.script" --frames 240 \
    --dump-state "$work/closed.json"
expect_state "the close button closed the sheet and the battle goes on" "$work/closed.json" \
    'window is None and not paused'
finish
