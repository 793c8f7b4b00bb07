#!/usr/bin/env bash
# On a screen much wider than the game's shape (2560x1080) a tall window, the
# turret sheet, still fits the screen: its header and close button are on
# the picture, and tapping the close button closes it.
source "$(dirname "$0")/lib.sh"

open_sheet='200 tap 1314 360'  # the plasma's column on the second zone's second level
close_button='1665 990'        # the sheet's close button, at the header's right end (y from the bottom)

printf '%s\n' "$open_sheet" >"$work/open.script"
run "the sheet" --window 2560x1080 --scene level:1:1 --seed 7 --script "$work/open.script" --frames 240 \
    --screenshot "$work/open.png" --dump-state "$work/open.json"
expect_state "the turret sheet is open" "$work/open.json" 'window == 0 and paused'
# The close button's red disc stands where the tap goes (the picture's y runs from the top).
read -r red green blue <<<"$(mean_rgb "$work/open.png" 1650 75 30 30)"
((red > green + 40 && red > blue + 40)) || fail "no close button on the picture at the header's end: $red $green $blue"

printf '%s\n230 tap %s\n' "$open_sheet" "$close_button" >"$work/close.script"
run "the close" --window 2560x1080 --scene level:1:1 --seed 7 --script "$work/close.script" --frames 240 \
    --dump-state "$work/closed.json"
expect_state "the close button closed the sheet and the battle goes on" "$work/closed.json" \
    'window is None and not paused'
finish
