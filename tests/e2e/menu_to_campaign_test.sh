#!/usr/bin/env bash
# From the first screen to the first level by taps only, on an empty data
# folder: "Play", "Campaign", the tile of level 1, and the level's teaching
# pages into the battle.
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

# A fresh walk: a locked tile does nothing, the open one starts level 1,
# which opens on its first teaching page.
printf '3 tap %s\n6 tap %s\n9 tap %s\n12 tap %s\n' "$play" "$campaign" "$tile3" "$tile1" >"$work/level.script"
run "level 1" --frames 20 --seed 5 --data-dir "$work/fresh" --script "$work/level.script" \
    --dump-state "$work/level.json" --screenshot "$work/page1.png"
expect_state "level 1 of the first pack is set up" "$work/level.json" \
    'pack == 0 and level == 0 and not survival'
expect_state "the level has just begun" "$work/level.json" 'base_health > 0 and not won and not lost'
expect_state "the first teaching page is up, without the banner" "$work/level.json" \
    'tutorial_page == 1 and window == -1 and not level_info_shown'

# The pages by their buttons: "Next", "Back", "Next", "Next", "To battle".
printf '3 tap %s\n6 tap %s\n9 tap %s\n12 tap %s\n16 tap %s\n' "$play" "$campaign" "$tile3" "$tile1" \
    "$tutorial_next" >"$work/page2.script"
run "Next" --frames 20 --seed 5 --data-dir "$work/page2" --script "$work/page2.script" --dump-state "$work/page2.json"
expect_state "Next turns to page 2" "$work/page2.json" 'tutorial_page == 2'
cp "$work/page2.script" "$work/back.script"
printf '19 tap %s\n' "$tutorial_back" >>"$work/back.script"
run "Back" --frames 23 --seed 5 --data-dir "$work/back" --script "$work/back.script" --dump-state "$work/back.json"
expect_state "Back on page 2 returns to page 1" "$work/back.json" 'tutorial_page == 1 and not level_info_shown'
cp "$work/back.script" "$work/battle.script"
printf '22 tap %s\n25 tap %s\n28 tap %s\n' "$tutorial_next" "$tutorial_next" "$tutorial_to_battle" \
    >>"$work/battle.script"
run "To battle" --frames 40 --seed 5 --data-dir "$work/battle" --script "$work/battle.script" \
    --dump-state "$work/battle.json" --screenshot "$work/battle.png"
expect_state "after the last page level 1 of the first pack is running" "$work/battle.json" \
    'pack == 0 and level == 0 and window is None and level_info_shown and not won and not lost'

# The picture stands in the middle of the screen: its frame, brighter than
# the dimmed field around it, runs along all four sides of a 640 x 469 box
# centred on the 1280 x 720 screen.
edge() {  # edge WHAT INSIDE-RECT OUTSIDE-RECT
    local what=$1 inside outside
    inside=$(brightness "$work/page1.png" $2)
    outside=$(brightness "$work/page1.png" $3)
    ((inside > outside + 15)) || fail "the picture's $what edge: $inside inside, $outside outside"
}
edge left "322 300 12 100" "300 300 15 100"
edge right "946 300 12 100" "965 300 15 100"
edge top "500 127 280 10" "500 105 280 15"
edge bottom "500 582 280 10" "500 600 280 15"
# The field under the page is dimmed: the base is far darker than once the battle runs.
dimmed=$(brightness "$work/page1.png" 20 200 280 300)
clear=$(brightness "$work/battle.png" 20 200 280 300)
((dimmed * 10 < clear * 7)) || fail "the field under the page is not dimmed: $dimmed under it, $clear without it"
finish
