#!/usr/bin/env bash
# A lost level with a repair in stock: the defeat window's repair button
# stands the base up again, the battle goes on, and meteor strikes then win it.
source "$(dirname "$0")/lib.sh"

lost_at=4751    # the frame the undefended base falls at with this seed and these taps
repair_at=$((lost_at + 60))
{
    # The back key closes the level's first teaching page before the battle's
    # first step, and the hint that opens once the first wave is beaten (at
    # frame 1406) on the next frame, so the battle keeps its timing.
    printf '0 back\n1407 back\n'
    for frame in $(seq 2 300 6000); do printf '%d tap 1217 360\n' "$frame"; done  # next wave
    printf '%d tap 640 327\n' "$repair_at"                                         # the repair button
    for frame in $(seq $((repair_at + 20)) 150 6000); do printf '%d tap 1237 123\n' "$frame"; done
} | sort -n >"$work/repair.script"
profile "$work/data" 0 0 40 0 1
cp -r "$work/data" "$work/later"

run "the defeat" --scene level:0:0 --frames $((repair_at - 1)) --seed 3 --data-dir "$work/data" \
    --script "$work/repair.script" --dump-state "$work/lost.json"
expect_state "the base fell with a repair in stock" "$work/lost.json" \
    'lost and base_health == 0 and healths == 1 and window == 7 and defeat["offer"]'

run "the repair" --scene level:0:0 --frames 6000 --until won --seed 3 --data-dir "$work/later" \
    --script "$work/repair.script" --dump-state "$work/won.json"
expect_state "the repair was used up" "$work/won.json" 'healths == 0 and defeats == 1'
expect_state "the battle went on to a win" "$work/won.json" 'won and not lost and window == 5'
expect_state "with the base standing" "$work/won.json" 'base_health > 0 and victory["stars"] >= 1'
finish
