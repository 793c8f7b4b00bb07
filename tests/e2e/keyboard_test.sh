#!/usr/bin/env bash
# The battle's keyboard shortcuts do what their buttons do, and refuse what
# the buttons refuse.
source "$(dirname "$0")/lib.sh"

# play NAME FRAMES SCRIPT-LINES...: the first level for FRAMES frames with that
# input, once the back key has closed its first teaching page; its state goes
# to NAME.json.
play() {
    local name=$1 frames=$2
    shift 2
    printf '%s\n' "1 back" "$@" >"$work/$name.script"
    run "$name" --scene level:0:0 --frames "$frames" --seed 3 --data-dir "$work/data" \
        --script "$work/$name.script" --dump-state "$work/$name.json"
}

# Space starts the first wave, as the next-wave button does.
play space 240 "2 key space"
expect_state "space started the first wave" "$work/space.json" 'waves_started == 1'
expect_state "space brought ships onto the field" "$work/space.json" 'len(enemies) > 0'

# While a wave runs the next-wave button is gone, and Space does nothing.
play again 120 "2 key space" "30 key space" "90 key space"
expect_state "space during a wave started no other wave" "$work/again.json" 'waves_started == 1'

# Before the first wave there is no speed button: F does nothing. During the
# wave F doubles the speed, Tab puts it back.
play early 10 "2 key f"
expect_state "f before the first wave left the speed alone" "$work/early.json" 'speed == 1'
play fast 20 "2 key space" "10 key f"
expect_state "f doubled the speed" "$work/fast.json" 'speed == 2'
play normal 20 "2 key space" "10 key f" "15 key tab"
expect_state "tab put the speed back" "$work/normal.json" 'speed == 1'

# Space held down starts the wave when it is let go, and only one.
play held 70 "2 keydown space" "60 keyup space"
expect_state "space held started one wave" "$work/held.json" 'waves_started == 1'
finish
