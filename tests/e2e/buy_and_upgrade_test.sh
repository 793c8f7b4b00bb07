#!/usr/bin/env bash
# The second campaign level, by taps only: the player taps an open slot, buys a
# laser in the shop, plays two waves (at double speed) whose kills pay for an
# upgrade, then taps the new turret and its upgrade button. The laser
# ends at level 2 on that slot, and the gold went down by exactly the two prices.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

# Taps in the scene's points of the 1280x720 window, y from the bottom.
cat >"$work/buy.script" <<TAPS
# the back key closes the level's teaching page before the battle's first step;
# slot 0, then the laser in the shop
0 back
10 tap $slot_0
20 tap $shop_laser
TAPS
cat "$work/buy.script" - >"$work/sheet.script" <<TAPS
# the next-wave button, then double speed; again once the first wave is over
30 tap $next_wave
40 tap $double_speed
620 tap $next_wave
630 tap $double_speed
# the laser, once the second wave is over and its kills have paid for the upgrade
3600 tap $turret_0
TAPS
cat "$work/sheet.script" - >"$work/upgrade.script" <<TAPS
# the upgrade button on the laser's sheet
3610 tap $sheet_upgrade
TAPS

level=(--scene level:0:1 --seed 3)
run "bought" "${level[@]}" --frames 25 --data-dir "$work/d1" --script "$work/buy.script" --dump-state "$work/bought.json"
expect_state "a level-1 laser stands on the tapped slot" "$work/bought.json" \
    'len(turrets) == 1 and (turrets[0]["slot"], turrets[0]["kind"], turrets[0]["level"]) == (0, 1, 1)'
expect_state "the laser cost its price" "$work/bought.json" 'gold == 60 - 40'
expect_state "the shop closed and a placement was used" "$work/bought.json" 'window is None and free_slots == 1'

run "sheet" "${level[@]}" --frames 3605 --data-dir "$work/d2" --script "$work/sheet.script" \
    --dump-state "$work/sheet.json"
expect_state "the laser's sheet is open" "$work/sheet.json" 'window == 0'
expect_state "the kills paid for the upgrade, and more" "$work/sheet.json" 'gold > 50'
expect_state "the second wave is over" "$work/sheet.json" 'waves_started == 2 and len(enemies) == 0 and not lost'

run "upgrading" "${level[@]}" --frames 3612 --data-dir "$work/d3" --script "$work/upgrade.script" \
    --dump-state "$work/upgrading.json"
expect_state "the sheet closed and the laser sinks for its upgrade" "$work/upgrading.json" \
    'window is None and turrets[0]["state"] == 1'
# Between waves and while the sheet is open nothing else changes the gold.
expect_eq "the upgrade cost its price" "$(json "$work/upgrading.json" gold)" "$(($(json "$work/sheet.json" gold) - 50))"

run "upgraded" "${level[@]}" --frames 3900 --data-dir "$work/d4" --script "$work/upgrade.script" \
    --dump-state "$work/upgraded.json"
expect_state "the laser stands at level 2 on its slot" "$work/upgraded.json" \
    'len(turrets) == 1 and (turrets[0]["slot"], turrets[0]["kind"], turrets[0]["level"]) == (0, 1, 2)'
expect_state "the battle goes on" "$work/upgraded.json" 'window is None and not won and not lost'
finish
