#!/usr/bin/env bash
# The battle's keyboard shortcuts do what their buttons do, and refuse what
# the buttons refuse.
source "$(dirname "$0")/lib.sh"

# Space starts the first wave, as the next-wave button does.
printf '2 key space\n' >"$work/space.script"
run "space" --scene level:0:0 --frames 240 --seed 3 --data-dir "$work/data" \
    --script "$work/space.script" --dump-state "$work/space.json"
expect_state "space started the first wave" "$work/space.json" 'waves_started == 1'
expect_state "space brought ships onto the field" "$work/space.json" 'len(enemies) > 0'

# While a wave runs the next-wave button is gone, and Space does nothing.
printf '2 key space\n30 key space\n90 key space\n' >"$work/again.script"
run "space during a wave" --scene level:0:0 --frames 120 --seed 3 --data-dir "$work/data" \
    --script "$work/again.script" --dump-state "$work/again.json"
expect_state "space during a wave started no other wave" "$work/again.json" 'waves_started == 1'

# Before the first wave there is no speed button: F does nothing. During the
# wave F doubles the speed, Tab puts it back.
printf '1 key f\n' >"$work/early.script"
run "f before the wave" --scene level:0:0 --frames 10 --seed 3 --data-dir "$work/data" \
    --script "$work/early.script" --dump-state "$work/early.json"
expect_state "f before the first wave left the speed alone" "$work/early.json" 'speed == 1'
printf '2 key space\n10 key f\n' >"$work/fast.script"
run "f" --scene level:0:0 --frames 20 --seed 3 --data-dir "$work/data" \
    --script "$work/fast.script" --dump-state "$work/fast.json"
expect_state "f doubled the speed" "$work/fast.json" 'speed == 2'
printf '2 key space\n10 key f\n15 key tab\n' >"$work/normal.script"
run "tab" --scene level:0:0 --frames 20 --seed 3 --data-dir "$work/data" \
    --script "$work/normal.script" --dump-state "$work/normal.json"
expect_state "tab put the speed back" "$work/normal.json" 'speed == 1'

# A key held down starts one wave, not one a frame.
printf '2 keydown space\n60 keyup space\n' >"$work/held.script"
run "space held" --scene level:0:0 --frames 70 --seed 3 --data-dir "$work/data" \
    --script "$work/held.script" --dump-state "$work/held.json"
expect_state "space held started one wave" "$work/held.json" 'waves_started == 1'
finish
