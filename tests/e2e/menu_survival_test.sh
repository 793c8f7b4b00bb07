#!/usr/bin/env bash
# Survival opens only once the last campaign level is won.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/menu_points.sh"

printf '3 tap %s\n6 tap %s\n' "$play" "$survival" >"$work/survival.script"
run "survival, fresh" --frames 10 --data-dir "$work/fresh" --script "$work/survival.script" \
    --dump-state "$work/fresh.json"
expect_state "survival does nothing on a fresh profile" "$work/fresh.json" 'scene == "modes"'

profile "$work/won" 30 2
run "survival, campaign won" --frames 10 --data-dir "$work/won" --script "$work/survival.script" \
    --dump-state "$work/won.json"
expect_state "survival starts once the campaign is won" "$work/won.json" 'survival and pack == 2 and level == 9'

printf '3 tap %s\n6 tap %s\n9 tap %s\n' "$play" "$campaign" "$survival_mode" >"$work/levels.script"
run "survival mode from the levels" --frames 13 --data-dir "$work/won" --script "$work/levels.script" \
    --dump-state "$work/levels.json"
expect_state "the level selection starts survival too" "$work/levels.json" 'survival'
finish
