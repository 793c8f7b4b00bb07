#!/usr/bin/env bash
# The battle the benchmarks measure (--scene busy:P:L): on level 2:9 the
# three lasers it starts with make way for five top-level turrets of mixed
# kinds, the level's biggest wave comes on, and its ships are on screen. The
# win it ends in is not the player's: the level stays unplayed in the
# progress, the second time in the same profile too.
source "$(dirname "$0")/lib.sh"

busy=(--scene busy:2:9 --seed 4)
for play in 1 2; do
    run "the busy battle, play $play" "${busy[@]}" --data-dir "$work/data" --frames 600 \
        --dump-state "$work/early-$play.json"
    expect_state "play $play: five turrets at their top levels on slots 0 to 4" "$work/early-$play.json" \
        'sorted((t["slot"], t["kind"], t["level"]) for t in turrets) == [(0, 1, 5), (1, 2, 5), (2, 3, 5), (3, 6, 3), (4, 7, 3)]'
    expect_state "play $play: the biggest wave, the last of three, is on with ships on screen" \
        "$work/early-$play.json" 'waves_started == 3 and waves_total == 3 and len(enemies) > 0 and window is None'

    run "the busy battle to its end, play $play" "${busy[@]}" --data-dir "$work/data" --frames 20000 \
        --until ended --dump-state "$work/end-$play.json"
    expect_state "play $play: the battle is won" "$work/end-$play.json" 'won and not lost'
    run "the level selection after play $play" --scene levels --data-dir "$work/data" --frames 5 \
        --dump-state "$work/levels-$play.json"
    expect_state "play $play: the win is not in the player's progress" "$work/levels-$play.json" \
        'all(t["status"] <= 1 for t in tiles)'
done
finish
