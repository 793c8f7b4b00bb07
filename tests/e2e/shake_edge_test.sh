#!/usr/bin/env bash
# A kill shakes the whole field right and up for a moment: what that uncovers
# at the left and bottom edges of the screen is the field continued, never a
# black strip; a window opened during the shake puts the field back in
# place. Small window: the run is a few hundred frames of battle.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

# The second level of the second pack starts with three turrets standing;
# their first kill shakes the field.
printf "2 tap $next_wave\n" >"$work/wave.script"  # the next-wave button (scene points)
shaken=""
for frames in 330 325 335 340; do
    run "battle up to frame $frames" --window 640x360 --scene level:1:1 --frames "$frames" --seed 3 \
        --data-dir "$work/data$frames" --script "$work/wave.script" --dump-state "$work/state.json" \
        --screenshot "$work/shake.png"
    if [[ "$(json "$work/state.json" 'field_offset[0] >= 2 and field_offset[1] >= 2')" == "True" ]]; then
        shaken=$frames
        break
    fi
done
if [[ -z "$shaken" ]]; then
    fail "no run caught the field shaken by a kill"
    finish
fi
expect_state "a ship was shot down" "$work/state.json" 'enemies_killed >= 1'
left=$(brightness "$work/shake.png" 0 0 2 360)
bottom=$(brightness "$work/shake.png" 0 358 640 2)
[[ $left -gt 15 ]] || fail "the left edge shows a black strip while shaken (brightness $left)"
[[ $bottom -gt 10 ]] || fail "the bottom edge shows a black strip while shaken (brightness $bottom)"

# The pause window opened in the middle of that shake: the field goes back
# to its place at once and stays there while the window is open, with the
# whole picture dimmed evenly (no strip left bare or undimmed at an edge).
printf "2 tap $next_wave\n%s key p\n" "$((shaken - 1))" >"$work/pause.script"
run "paused during the shake" --window 640x360 --scene level:1:1 --frames "$((shaken + 30))" --seed 3 \
    --data-dir "$work/paused" --script "$work/pause.script" --dump-state "$work/paused.json" \
    --screenshot "$work/paused.png"
expect_state "the pause window is open, the field in its place" "$work/paused.json" \
    'window == 4 and field_offset == [0.0, 0.0]'
for edge in "0 0 2 360" "638 0 2 360" "0 0 640 2" "0 358 640 2"; do
    dimmed=$(brightness "$work/paused.png" $edge)
    ((dimmed > 3 && dimmed < 90)) || fail "the edge ($edge) is bare or undimmed behind the pause window: $dimmed"
done
finish
