#!/usr/bin/env bash
# From the first screen to the first level by taps only, on an empty data
# folder: "Play", "Campaign", the tile of level 1.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/menu_points.sh"

printf '3 tap %s\n' "$play" >"$work/play.script"
run "Play" --frames 8 --seed 5 --data-dir "$work/data" --script "$work/play.script" --dump-state "$work/modes.json"
expect_state "Play leads to the mode selection" "$work/modes.json" 'scene == "modes"'
expect_state "survival is closed on a fresh profile" "$work/modes.json" 'survival_open == False'

printf '3 tap %s\n6 tap %s\n9 tap %s\n' "$play" "$campaign" "$tile3" >"$work/campaign.script"
run "Campaign" --frames 14 --seed 5 --data-dir "$work/data" --script "$work/campaign.script" \
    --dump-state "$work/levels.json"
expect_state "Campaign leads to the level selection" "$work/levels.json" 'scene == "levels"'
expect_state "the first pack is shown" "$work/levels.json" 'pack == 0 and title == "Level zone 1"'
expect_state "level 1 is open" "$work/levels.json" 'tiles[0]["status"] == 1 and tiles[0]["enabled"]'
expect_state "levels 2 to 10 are locked" "$work/levels.json" \
    'all(t["status"] == 0 and not t["enabled"] for t in tiles[1:])'
expect_state "there is no page before the first" "$work/levels.json" 'not previous_shown and next_shown'
expect_state "the menu music plays" "$work/levels.json" 'music.endswith("sound/music_menu.ogg")'

# A fresh walk: a locked tile does nothing, the open one starts level 1.
printf '3 tap %s\n6 tap %s\n9 tap %s\n12 tap %s\n' "$play" "$campaign" "$tile3" "$tile1" >"$work/level.script"
run "level 1" --frames 20 --seed 5 --data-dir "$work/fresh" --script "$work/level.script" \
    --dump-state "$work/level.json"
expect_state "level 1 of the first pack is running" "$work/level.json" \
    'pack == 0 and level == 0 and not survival'
expect_state "the level has just begun" "$work/level.json" 'base_health > 0 and not won and not lost'
finish
