#!/usr/bin/env bash
# The super-weapon shop: once the battle has paid 500 gold, the shop sells a
# bundle of two meteor strikes, the HUD's counter shows them, and the meteor
# button's strike kills ships.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

# A pack-two level whose turrets stand ready; only the next-wave button is tapped.
scene=level:1:8
{
    echo "0 back"  # the level's new-turret notice, closed before the battle's first step
    for frame in $(seq 2 300 12000); do printf "%d tap $next_wave\n" "$frame"; done
} >"$work/waves.script"

# The first checkpoint with the gold for the bundle and ships on the field to
# strike, none of them about to pass behind the counters at the lower right
# (a ship there changes the colours the counters are told apart by).
at=
clear_of_counters='all(e["x"] < 1040 or e["y"] > 220 for e in enemies)'
for frames in $(seq 7000 500 12000); do
    run "$frames frames" --scene $scene --frames $frames --seed 3 --data-dir "$work/probe$frames" \
        --script "$work/waves.script" --dump-state "$work/probe.json"
    if [[ "$(json "$work/probe.json" "gold >= 500 and len(enemies) >= 3 and not lost and $clear_of_counters")" == True ]]; then
        at=$frames
        break
    fi
done
[[ -n "$at" ]] || { fail "the battle never paid 500 gold"; finish; }
gold=$(json "$work/probe.json" gold)
expect_state "no strike in stock to begin with" "$work/probe.json" 'meteors == 0'

# The shop button, the meteor offer, the shop's close button, then the meteor button.
{
    cat "$work/waves.script"
    printf "%d tap $weapon_shop\n%d tap $shop_meteors\n" "$at" $((at + 10))
} | sort -n >"$work/buy.script"
{
    cat "$work/buy.script"
    printf "%d tap $shop_close\n" $((at + 20))
} | sort -n >"$work/closed.script"
{
    cat "$work/closed.script"
    printf "%d tap $meteor_strike\n" $((at + 30))
} | sort -n >"$work/strike.script"

run "the purchase" --scene $scene --frames $((at + 15)) --seed 3 --data-dir "$work/buy" \
    --script "$work/buy.script" --dump-state "$work/bought.json"
expect_state "the shop is open" "$work/bought.json" 'window == 8'
expect_state "two strikes for 500 gold" "$work/bought.json" "meteors == 2 and gold == $gold - 500"
expect_state "the shop shows the gold left" "$work/bought.json" "shop['gold'] == str($gold - 500)"
expect_state "offers the gold no longer covers are off" "$work/bought.json" \
    "shop['meteor_enabled'] == ($gold - 500 >= 500) and shop['mines_enabled'] == ($gold - 500 >= 350)"

# The counter on the meteor button changed; the one on the mine button did not.
run "the counter" --scene $scene --frames $((at + 26)) --seed 3 --data-dir "$work/counter" \
    --script "$work/closed.script" --screenshot-at $((at - 1)),$((at + 25)) "$work/shot-%d.png" \
    --dump-state "$work/closed.json"
expect_state "the shop closed" "$work/closed.json" 'window is None and meteors == 2'
expect_eq "the mine counter stays" "$(mean_rgb "$work/shot-$((at - 1)).png" 1165 608 32 24)" \
    "$(mean_rgb "$work/shot-$((at + 25)).png" 1165 608 32 24)"
before=$(mean_rgb "$work/shot-$((at - 1)).png" 1240 608 32 24)
after=$(mean_rgb "$work/shot-$((at + 25)).png" 1240 608 32 24)
[[ "$before" != "$after" ]] || fail "the meteor counter did not change ($before)"

# The strike against the same battle without it. The bombs sink slowly
# (20 to 38 points a second) from above the top edge into the ships.
horizon=900
run "no strike" --scene $scene --frames $((at + horizon)) --seed 3 --data-dir "$work/calm" \
    --script "$work/closed.script" --dump-state "$work/calm.json"
run "the strike" --scene $scene --frames $((at + horizon)) --seed 3 --data-dir "$work/strike" \
    --script "$work/strike.script" --dump-state "$work/strike.json"
expect_state "one strike used" "$work/strike.json" 'meteors == 1'
kills_calm=$(json "$work/calm.json" enemies_killed)
kills_strike=$(json "$work/strike.json" enemies_killed)
((kills_strike > kills_calm)) || fail "the bombs killed no ships ($kills_strike kills against $kills_calm)"
finish
