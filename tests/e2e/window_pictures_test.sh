#!/usr/bin/env bash
# What the player sees of the turret shop and of a turret's sheet over a
# running level, at the default 1280x720 and at 1920x1080: the window's panel
# is there, centred (its colour reaches the same distance on both sides, and
# the field begins right past its edges on both sides), and the field behind
# it is dimmed. Each picture is compared with the same frame of the same level
# without the window.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

# colour_within A B TOLERANCE: every channel of "R G B" A is within TOLERANCE of B.
colour_within() {
    local a=($1) b=($2) i
    for i in 0 1 2; do
        local d=$((a[i] - b[i]))
        ((d < 0)) && d=$((-d))
        ((d <= $3)) || return 1
    done
}

# scaled K V...: the values times K (1 or 1.5), rounded.
scaled() {
    local k=$1
    shift
    python3 -c 'import sys; k=float(sys.argv[1]); print(" ".join(str(round(float(v)*k)) for v in sys.argv[2:]))' "$k" "$@"
}

# check_window NAME PICTURE REFERENCE K PANEL_Y INNER_LEFT INNER_RIGHT OUTER_LEFT OUTER_RIGHT
# Positions are of the 1280x720 picture (x from the left, y from the top) and scaled by K.
check_window() {
    local name=$1 shot=$2 ref=$3 k=$4 y=$5
    local middle left right outside_left outside_right
    middle=$(mean_rgb "$shot" $(scaled "$k" 620 "$y" 40 20))
    left=$(mean_rgb "$shot" $(scaled "$k" "$6" "$y" 20 20))
    right=$(mean_rgb "$shot" $(scaled "$k" "$7" "$y" 20 20))
    outside_left=$(mean_rgb "$shot" $(scaled "$k" "$8" "$y" 20 20))
    outside_right=$(mean_rgb "$shot" $(scaled "$k" "$9" "$y" 20 20))
    colour_within "$left" "$middle" 8 || fail "$name: the panel does not reach its left edge ($left, middle $middle)"
    colour_within "$right" "$middle" 8 || fail "$name: the panel does not reach its right edge ($right, middle $middle)"
    colour_within "$left" "$right" 4 || fail "$name: the panel's two sides differ ($left, $right)"
    colour_within "$outside_left" "$middle" 12 && fail "$name: the panel goes past its left edge ($outside_left)"
    colour_within "$outside_right" "$middle" 12 && fail "$name: the panel goes past its right edge ($outside_right)"
    colour_within "$(mean_rgb "$ref" $(scaled "$k" "$6" "$y" 20 20))" "$middle" 12 &&
        fail "$name: the field itself has the panel's colour there"
    # Past the window's edges and far from it (on the base) the field is dimmed.
    local spot
    for spot in "$8 $y 20 20" "$9 $y 20 20" "40 300 80 60"; do
        local dim full
        dim=$(brightness "$shot" $(scaled "$k" $spot))
        full=$(brightness "$ref" $(scaled "$k" $spot))
        ((dim * 100 <= full * 65 && dim * 100 >= full * 35)) ||
            fail "$name: the field at ($spot) is not dimmed: $dim against $full"
    done
}

# picture_pair NAME K SIZE SCENE FRAMES TAP-FRAME X Y [FIRST]: the picture of
# the last frame with a tap at (X, Y) (scene points, the same on every window
# of one shape), and the same frame without
# the tap; FIRST, a script line both runs begin with (a level's teaching page
# closed by the back key).
picture_pair() {
    local name=$1 k=$2 size=$3 scene=$4 frames=$5 first=${9:-}
    printf '%s\n' "$first" >"$work/$name-field.script"
    cp "$work/$name-field.script" "$work/$name.script"
    printf '%s tap %s %s\n' "$6" "$7" "$8" >>"$work/$name.script"
    run "$name $size" --window "$size" --scene "$scene" --seed 3 --frames "$frames" --data-dir "$work/$name-$size" \
        --script "$work/$name.script" --screenshot "$work/$name-$size.png" --dump-state "$work/$name-$size.json"
    run "$name $size without the tap" --window "$size" --scene "$scene" --seed 3 --frames "$frames" \
        --data-dir "$work/$name-$size-field" --script "$work/$name-field.script" \
        --screenshot "$work/$name-$size-field.png"
    expect_eq "the picture is the window's size" "$("$pngprobe" "$work/$name-$size.png" size)" "${size/x/ }"
}

for size in 1280x720 1920x1080; do
    k=$([[ $size == 1280x720 ]] && echo 1 || echo 1.5)
    # The shop: a tap on the open marker of slot 0. Its panel spans 640 +- 512 points across, 220 to 500 down.
    picture_pair shop "$k" "$size" level:0:1 20 10 $slot_0 "0 back"
    expect_state "the shop is open at $size" "$work/shop-$size.json" 'window == 3'
    check_window "shop $size" "$work/shop-$size.png" "$work/shop-$size-field.png" "$k" 230 140 1120 90 1170

    # A turret's sheet: a tap on the level-2 plasma of slot 2 once it has risen. Its panel spans 640 +- 320.
    picture_pair sheet "$k" "$size" level:1:1 110 100 $slot_2_1_1
    expect_state "the sheet is open at $size" "$work/sheet-$size.json" 'window == 0'
    check_window "sheet $size" "$work/sheet-$size.png" "$work/sheet-$size-field.png" "$k" 395 330 930 250 1000
done
finish
