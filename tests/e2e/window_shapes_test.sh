#!/usr/bin/env bash
# A fresh start on windows of every shape: the scene keeps a shape from 4:3
# to 2:1 (1280 points wide), fills the window inside that range and stands
# between two equal black bars outside it; in a level no control or slot ring
# overlaps another, each is wholly on screen, the base's tower is not cut
# and stays clear of the health bar, and a tap on each control's centre does
# what the control does; the level selection's tiles never overlap.
source "$(dirname "$0")/lib.sh"
layout() { python3 "$(dirname "$0")/layout.py" "$@"; }

# check_bars NAME PICTURE W H: black bars (if any) of equal width where the
# shape leaves them, and the scene right up to them.
check_bars() {
    local name=$1 shot=$2 w=$3 h=$4 left top width height
    read -r left top width height <<<"$(layout bars "$w" "$h")"
    expect_eq "$name: the picture is the window's size" "$("$pngprobe" "$shot" size)" "$w $h"
    if ((left > 0)); then
        ((w - width - left == left)) || fail "$name: uneven side bars"
        expect_eq "$name: the left bar is black" "$(brightness "$shot" 0 0 "$left" "$h")" 0
        expect_eq "$name: the right bar is black" "$(brightness "$shot" $((left + width)) 0 "$left" "$h")" 0
        (($(brightness "$shot" "$left" 0 2 "$h") > 5)) || fail "$name: the scene does not reach the left bar"
        (($(brightness "$shot" $((left + width - 2)) 0 2 "$h") > 5)) || fail "$name: the scene does not reach the right bar"
    fi
    if ((top > 0)); then
        ((h - height - top == top)) || fail "$name: uneven bars above and below"
        expect_eq "$name: the bar above is black" "$(brightness "$shot" 0 0 "$w" "$top")" 0
        expect_eq "$name: the bar below is black" "$(brightness "$shot" 0 $((top + height)) "$w" "$top")" 0
        (($(brightness "$shot" 0 "$top" "$w" 2) > 5)) || fail "$name: the scene does not reach the bar above"
        (($(brightness "$shot" 0 $((top + height - 2)) "$w" 2) > 5)) || fail "$name: the scene does not reach the bar below"
    fi
    if ((left == 0 && top == 0)); then
        for edge in "0 0 2 $h" "$((w - 2)) 0 2 $h" "0 0 $w 2" "0 $((h - 2)) $w 2"; do
            (($(brightness "$shot" $edge) > 5)) || fail "$name: a black strip at ($edge) where the scene fills the window"
        done
    fi
}

# A profile with one meteor strike and one mine field, so their buttons act.
profile "$work/stock" 0 0 1 1 0

# tap_acts SIZE CONTROL CONDITION: a tap on the control's centre, in a run of
# its own, leaves a state where CONDITION holds.
tap_acts() {
    local size=$1 control=$2 condition=$3 at
    at=$(layout centre "$work/$size.json" "$control")
    rm -rf "$work/tap-data" && cp -r "$work/stock" "$work/tap-data"
    printf '1 back\n10 tap %s\n' "$at" >"$work/tap.script"
    run "$size: a tap on $control" --window "$size" --scene level:0:0 --seed 4 --frames 20 \
        --data-dir "$work/tap-data" --script "$work/tap.script" --dump-state "$work/tap.json"
    expect_state "$size: a tap on $control at ($at)" "$work/tap.json" "$condition"
}

for size in 1280x720 1920x1080 1024x768 800x600 2560x1080 720x1280; do
    w=${size%x*} h=${size#*x}
    rm -rf "$work/$size-data" && cp -r "$work/stock" "$work/$size-data"
    printf '1 back\n' >"$work/start.script"
    run "$size level" --window "$size" --scene level:0:0 --seed 4 --frames 10 --data-dir "$work/$size-data" \
        --script "$work/start.script" --dump-state "$work/$size.json" --screenshot "$work/$size.png"
    problems=$(layout shape "$w" "$h" "$work/$size.json")
    [[ -z "$problems" ]] || fail "$size: $(echo "$problems" | head -5)"
    check_bars "$size level" "$work/$size.png" "$w" "$h"

    tap_acts "$size" pause 'window == 4'
    tap_acts "$size" next_wave 'waves_started == 1'
    tap_acts "$size" meteors 'meteors == 0'
    tap_acts "$size" mines 'mines == 0 and mines_on_field > 0'
    tap_acts "$size" shop_right 'window == 8'
    tap_acts "$size" shop_left 'window == 8'
    tap_acts "$size" repair 'window == 8'
    tap_acts "$size" ring0 'window == 3'
    tap_acts "$size" ring4 'window == 3'

    run "$size levels" --window "$size" --scene levels --seed 4 --frames 5 --data-dir "$work/$size-data" \
        --dump-state "$work/$size-levels.json" --screenshot "$work/$size-levels.png"
    problems=$(layout tiles "$w" "$h" "$work/$size-levels.json")
    [[ -z "$problems" ]] || fail "$size levels: $(echo "$problems" | head -5)"
    check_bars "$size levels" "$work/$size-levels.png" "$w" "$h"
done
finish
