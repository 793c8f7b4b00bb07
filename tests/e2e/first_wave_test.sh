#!/usr/bin/env bash
# A campaign level: the next-wave tap brings the first ships onto the field
# (once the back key has closed the level's first teaching page).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

printf "1 back\n2 tap $next_wave\n" >"$work/wave.script"
run "first wave" --scene level:0:0 --frames 240 --seed 3 --data-dir "$work/data" \
    --script "$work/wave.script" --dump-state "$work/state.json" --screenshot "$work/level.png"
expect_state "the first wave started" "$work/state.json" 'waves_started == 1'
expect_state "ships are on the field" "$work/state.json" 'len(enemies) > 0'
expect_eq "the screenshot is the window's size" "$("$pngprobe" "$work/level.png" size)" "1280 720"
finish
