#!/usr/bin/env bash
# The pause window: the battle stands still behind it, its switches show the
# settings, and its close button lets the battle go on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_frame.sh"
source "$(dirname "$0")/battle_points.sh"

# The back key first closes the level's new-turret notice, before the battle's first step.
printf "0 back\n2 tap $next_wave\n200 tap $pause\n330 tap $pause_close\n" >"$work/pause.script"
positions='[(e["kind"], e["x"], e["y"]) for e in enemies]'
for frames in 205 325 460; do
    run "$frames frames" --scene level:0:2 --frames $frames --seed 3 --data-dir "$work/data$frames" \
        --script "$work/pause.script" --dump-state "$work/at$frames.json"
done
run "the pictures" --scene level:0:2 --frames 211 --seed 3 --data-dir "$work/pictures" \
    --script "$work/pause.script" --screenshot-at 199,210 "$work/shot-%d.png"
expect_state "the pause window is open" "$work/at205.json" 'window == 4 and len(enemies) > 0'
expect_state "its switches show every setting on" "$work/at205.json" \
    'pause == {"effects_pushed": False, "sound_pushed": False, "music_pushed": False}'
expect_eq "no ship moves across 120 paused frames" "$(json "$work/at205.json" "$positions")" \
    "$(json "$work/at325.json" "$positions")"
expect_state "the close button closed it" "$work/at460.json" 'window is None'
[[ "$(json "$work/at325.json" "$positions")" != "$(json "$work/at460.json" "$positions")" ]] ||
    fail "the ships did not move on once the window closed"
# 35 % of the window's width, centred: the 448 x 512 pixels of the pause picture.
expect_window_frame "the pause window" "$work/shot-210.png" "$work/shot-199.png" 416 104 864 616
finish
