#!/usr/bin/env bash
# What the player sees on the three menu screens, checked by pixels
# (screenshot rectangles: X Y W H with y from the top).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/menu_points.sh"

sea=(560 330 60 40)  # open water between the buttons of every menu

# The main menu: a lit "Play" over the sea, the music switch showing its state.
run "main menu" --frames 30 --seed 2 --data-dir "$work/data" --screenshot "$work/menu.png"
play=$(brightness "$work/menu.png" 590 160 100 40)
water=$(brightness "$work/menu.png" "${sea[@]}")
((play > water + 40)) || fail "\"Play\" does not stand out from the sea: $play against $water"
music_on=$(mean_rgb "$work/menu.png" 1085 633 30 30)

printf '3 tap %s\n' "$music_switch" >"$work/music.script"
run "music off" --frames 10 --seed 2 --data-dir "$work/data" --script "$work/music.script" \
    --screenshot "$work/music_off.png" --dump-state "$work/music_off.json"
expect_state "the music switch is off" "$work/music_off.json" 'not music_on and music_switch_pushed and music == ""'
[[ "$(mean_rgb "$work/music_off.png" 1085 633 30 30)" != "$music_on" ]] || fail "the music switch looks the same off"
run "music off, next run" --frames 5 --data-dir "$work/data" --dump-state "$work/next.json"
expect_state "the switch stays off in the next run" "$work/next.json" 'music_switch_pushed and music == ""'

# The mode selection: two big buttons.
run "modes" --scene modes --frames 30 --seed 2 --data-dir "$work/data" --screenshot "$work/modes.png"
campaign=$(brightness "$work/modes.png" 540 200 200 30)
survival=$(brightness "$work/modes.png" 560 415 160 30)
water=$(brightness "$work/modes.png" 560 310 60 30)
((campaign > water + 40 && survival > water + 40)) ||
    fail "the mode buttons do not stand out: $campaign and $survival against $water"
# On a window wider than the widest shape (2:1) the sea still reaches the
# scene's right edge, next to the black bar (200 pixels on either side).
run "wide modes" --scene modes --window 2560x1080 --frames 5 --seed 2 --data-dir "$work/data" \
    --screenshot "$work/wide_modes.png"
right_edge=$(brightness "$work/wide_modes.png" 2210 100 150 800)
((right_edge > 10)) || fail "a black band at the right of the wide mode selection: brightness $right_edge"

# A page with stars and locks: pack 2 with its first three levels won with two,
# three and one stars, the fourth open, the rest locked.
profile "$work/stars" 13 1
run "levels" --scene levels --frames 30 --seed 2 --data-dir "$work/stars" --screenshot "$work/levels.png"
# Drawing the pages writes no developer's traces to the player's terminal.
[[ -s "$work/err" ]] && fail "the level selection is not quiet: $(head -3 "$work/err")"
# Stars of the first tile (two of three earned): golden, golden, dimmed.
read -r r g b <<<"$(mean_rgb "$work/levels.png" 277 117 12 12)"
((r > b + 60 && g > b + 40)) || fail "the first star is not golden: $r $g $b"
first=$(brightness "$work/levels.png" 277 117 12 12)
third=$(brightness "$work/levels.png" 277 171 12 12)
((third + 50 < first)) || fail "the missing star is not dimmed: $third against $first"
# A locked tile shows its golden lock; the open tile its white number.
read -r r g b <<<"$(mean_rgb "$work/levels.png" 236 300 12 20)"
((r > b + 80)) || fail "the lock of a locked tile is missing: $r $g $b"
number=$(brightness "$work/levels.png" 1016 140 16 20)
((number > 150)) || fail "the open tile's number is missing: $number"
# The title across the top.
title=$(brightness "$work/levels.png" 500 30 280 30)
water=$(brightness "$work/levels.png" 560 90 60 20)
((title > water + 40)) || fail "the title is missing: $title against $water"
finish
