#!/usr/bin/env bash
# "Reset" answered with yes wipes the campaign and shows the first pack
# freshly; answered with no it changes nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/menu_points.sh"

profile "$work/data" 13 1
printf '3 tap %s\n6 tap %s\n' "$play" "$campaign" >"$work/levels.script"
run "levels" --frames 9 --data-dir "$work/data" --script "$work/levels.script" --dump-state "$work/before.json"
expect_state "the pack last played is shown" "$work/before.json" 'scene == "levels" and pack == 1'
expect_state "its first levels are won" "$work/before.json" '[t["status"] for t in tiles[:4]] == [3, 4, 2, 1]'

printf '3 tap %s\n6 tap %s\n9 tap %s\n' "$play" "$campaign" "$reset" >"$work/reset.script"
run "reset, no" --frames 14 --dialog-answer no --data-dir "$work/data" --script "$work/reset.script" \
    --dump-state "$work/kept.json"
expect_state "no keeps the progress" "$work/kept.json" 'pack == 1 and tiles[0]["status"] == 3'

run "reset, yes" --frames 14 --dialog-answer yes --data-dir "$work/data" --script "$work/reset.script" \
    --dump-state "$work/reset.json"
expect_state "yes shows the first pack" "$work/reset.json" 'scene == "levels" and pack == 0 and not previous_shown'
expect_state "only level 1 is open" "$work/reset.json" \
    'tiles[0]["status"] == 1 and all(t["status"] == 0 for t in tiles[1:])'
run "after the reset" --frames 9 --data-dir "$work/data" --script "$work/levels.script" --dump-state "$work/after.json"
expect_state "the reset was stored" "$work/after.json" 'pack == 0 and tiles[0]["status"] == 1'
finish
