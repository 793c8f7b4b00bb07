#!/usr/bin/env bash
# What comes next: with the mouse on the next-wave button, or Space held on
# it, a panel shows the next wave's ships along the bottom strip; it covers
# nothing of the field, goes when the wave starts, and never shows for a
# finger.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

# shot NAME SCRIPT-LINES...: ten frames of the first level with that input,
# once the back key has closed its first teaching page.
shot() {
    local name=$1
    shift
    printf '%s\n' "1 back" "$@" >"$work/$name.script"
    run "$name" --scene level:0:0 --frames 10 --seed 3 --data-dir "$work/data" \
        --script "$work/$name.script" --screenshot "$work/$name.png" --dump-state "$work/$name.json"
}
changed_pixels() {
    set -- $("$pngprobe" "$1" diff "$2")
    echo "$2"
}
# The field above the platform, where the ships fly (y from the top).
field() {
    mean_rgb "$1" 0 0 1280 540
}
strip() {
    mean_rgb "$1" 0 600 1280 120
}

shot none "2 hover 600 300"
shot hover "2 hover $next_wave"
shot space "2 keydown space"
(($(changed_pixels "$work/none.png" "$work/hover.png") > 5000)) || fail "the mouse on the next-wave button shows no panel"
expect_eq "the panel leaves the field as it is" "$(field "$work/hover.png")" "$(field "$work/none.png")"
(($(changed_pixels "$work/none.png" "$work/space.png") > 5000)) || fail "Space held on the next-wave button shows no panel"
expect_eq "Space held and the mouse show the same panel" "$(strip "$work/space.png")" "$(strip "$work/hover.png")"
expect_state "Space held has not started the wave yet" "$work/space.json" 'waves_started == 0'

# A click on the button starts the wave, and the panel goes with the button.
shot clicked "2 hover $next_wave" "3 tap $next_wave"
shot tapped "3 tap $next_wave"
expect_state "the click started the wave" "$work/clicked.json" 'waves_started == 1'
expect_eq "the panel is gone once the wave started" "$(changed_pixels "$work/tapped.png" "$work/clicked.png")" 0

# A finger resting on the button leaves no pointer: no panel.
shot finger "2 down $next_wave"
expect_eq "a finger on the button shows no panel" "$(strip "$work/finger.png")" "$(strip "$work/none.png")"
finish
