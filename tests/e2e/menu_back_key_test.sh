#!/usr/bin/env bash
# The back key walks back from the level selection to the main menu, and on
# the main menu asks once for a rating before the game closes.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/menu_points.sh"

printf '3 tap %s\n6 tap %s\n9 back\n' "$play" "$campaign" >"$work/one.script"
run "back from the levels" --frames 12 --data-dir "$work/data" --script "$work/one.script" \
    --dump-state "$work/modes.json"
expect_state "the back key leads to the mode selection" "$work/modes.json" 'scene == "modes"'

printf '3 tap %s\n6 tap %s\n9 back\n12 back\n' "$play" "$campaign" >"$work/two.script"
run "back twice" --frames 15 --data-dir "$work/data" --script "$work/two.script" --dump-state "$work/menu.json"
expect_state "a second back key leads to the main menu" "$work/menu.json" 'scene == "menu"'
expect_state "the menu music kept playing" "$work/menu.json" 'music.endswith("sound/music_menu.ogg")'

# Declining the rating closes the game at once, well before the frames run out.
printf '3 back\n' >"$work/exit.script"
run "exit declined" --frames 120 --dialog-answer no --data-dir "$work/data" --script "$work/exit.script" \
    --dump-state "$work/declined.json"
expect_state "the game closed on the answer" "$work/declined.json" 'scene == "menu" and frame < 10'
grep -q 'Dialog 2 ' "$work/err" || fail "the exit asked for no rating"

# Leaving the game stores what was changed just before, even what is not saved at once.
printf '3 tap %s\n6 back\n' "$sound_switch" >"$work/sound_then_exit.script"
run "sound off, then exit" --frames 120 --dialog-answer no --data-dir "$work/sound" \
    --script "$work/sound_then_exit.script" --dump-state "$work/sound_exit.json"
expect_state "the game closed" "$work/sound_exit.json" 'frame < 12 and not sound_on'
run "the next run" --frames 5 --data-dir "$work/sound" --dump-state "$work/sound_next.json"
expect_state "the sound stays off after the exit" "$work/sound_next.json" 'not sound_on and sound_switch_pushed'

# Accepting it keeps the menu, and from then on the back key closes the game without asking.
run "exit accepted" --frames 30 --dialog-answer yes --data-dir "$work/data" --script "$work/exit.script" \
    --dump-state "$work/accepted.json"
expect_state "the menu stays after the rating" "$work/accepted.json" 'scene == "menu" and frame == 30'
grep -q 'rate_me_pressed' "$work/data/events.log" || fail "the rating was not logged"
run "later exit" --frames 120 --dialog-answer yes --data-dir "$work/data" --script "$work/exit.script" \
    --dump-state "$work/later.json"
expect_state "a later back key closes at once" "$work/later.json" 'frame < 10'
grep -q 'Dialog 2 ' "$work/err" && fail "the rating was asked for again"
finish
