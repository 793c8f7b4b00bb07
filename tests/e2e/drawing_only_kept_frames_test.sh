#!/usr/bin/env bash
# Headless runs draw only the frames kept as pictures. Drawing every frame as
# a window does must not change a thing: the pictures and the state of the
# same run are byte for byte the same.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

# The back key closes the level's teaching page; then the next-wave tap.
printf "1 back\n2 tap $next_wave\n" >"$work/wave.script"
for how in every kept; do
    extra=()
    [[ $how == every ]] && extra=(--draw-every-frame)
    run "first wave, drawing $how frame" --scene level:0:0 --frames 240 --seed 3 --data-dir "$work/data-$how" \
        --script "$work/wave.script" --dump-state "$work/$how.json" --screenshot "$work/$how.png" \
        --screenshot-at 60,150 "$work/$how-%d.png" "${extra[@]}"
done
expect_state "ships are on the field" "$work/kept.json" 'waves_started == 1 and len(enemies) > 0'
for file in .json .png -60.png -150.png; do
    cmp -s "$work/every$file" "$work/kept$file" || fail "kept$file differs from the run drawn every frame"
done
# The kept frames are pictures of the battle, not an empty canvas.
for file in kept.png kept-60.png kept-150.png; do
    expect_eq "$file is the window's size" "$("$pngprobe" "$work/$file" size)" "1280 720"
    [[ $(brightness "$work/$file" 0 0 1280 720) -gt 30 ]] || fail "$file is dark: nothing drawn"
done
cmp -s "$work/kept-60.png" "$work/kept-150.png" && fail "frames 60 and 150 are the same picture"
finish
