#!/usr/bin/env bash
# A kill shakes the whole field right and up for a moment: what that uncovers
# at the left and bottom edges of the screen is the field continued, never a
# black strip. Small window: the run is a few hundred frames of battle.
source "$(dirname "$0")/lib.sh"

# The second level of the second pack starts with three turrets standing;
# their first kill shakes the field.
printf '2 tap 1240 360\n' >"$work/wave.script"  # the next-wave button (scene points)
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
finish
