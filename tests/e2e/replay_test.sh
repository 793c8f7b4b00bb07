#!/usr/bin/env bash
# Replays: a recorded game, played again from its recording with --script,
# ends on the very same battle (the hash of --dump-state): a player's game at
# double speed, replayed with and without drawing; the robot's planner game;
# and a game played with the visual effects off, whose recording carries the
# switch (the background's life draws from the battle's random numbers).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"
bot=${4:?the robot player}

hash_of() { json "$1" 'hash'; }

# A player's game: the teaching page closed by the back key, a laser on slot 0,
# the first wave at double speed.
cat >"$work/play.script" <<TAPS
0 back
10 tap $slot_0
20 tap $shop_laser
30 tap $next_wave
40 tap $double_speed
TAPS
run "recorded" --scene level:0:1 --seed 8 --frames 450 --data-dir "$work/d1" --script "$work/play.script" \
    --record "$work/play.rec" --dump-state "$work/played.json"
expect_state "the recorded game runs at double speed with ships on the field" "$work/played.json" \
    'speed == 2 and len(turrets) == 1 and len(enemies) > 0'
expect_eq "the recording names its seed" "$(grep -c '^# seed 8$' "$work/play.rec")" 1
run "replayed" --data-dir "$work/d2" --script "$work/play.rec" --dump-state "$work/replayed.json"
expect_eq "the replay ends on the game's hash" "$(hash_of "$work/replayed.json")" "$(hash_of "$work/played.json")"
run "replayed, drawing every frame" --draw-every-frame --data-dir "$work/d3" --script "$work/play.rec" \
    --dump-state "$work/drawn.json"
expect_eq "drawing changes nothing" "$(hash_of "$work/drawn.json")" "$(hash_of "$work/played.json")"
run "replayed on another seed" --seed 9 --data-dir "$work/d4" --script "$work/play.rec" \
    --dump-state "$work/reseeded.json"
[[ "$(hash_of "$work/reseeded.json")" != "$(hash_of "$work/played.json")" ]] ||
    fail "another seed gives another battle, so the hash covers what the seed decides"

# The robot's planner game, at double speed.
if ! "$bot" --level 0:2 --strategy planner --seed 4 --fast --record "$work/robot.rec" \
    --dump-state "$work/robot.json" >"$work/bot.out" 2>&1; then
    fail "the robot's game failed"
fi
expect_state "the robot won its game at double speed" "$work/robot.json" "won and speed == 2"
run "robot's game replayed" --data-dir "$work/d5" --script "$work/robot.rec" --dump-state "$work/robot-replay.json"
expect_eq "the replay of the robot's game ends on its hash" "$(hash_of "$work/robot-replay.json")" \
    "$(hash_of "$work/robot.json")"

# With the effects off; the replay runs on a profile with them on.
if ! "$bot" --level 0:2 --strategy planner --seed 4 --effects off --record "$work/plain.rec" \
    --dump-state "$work/plain.json" >"$work/bot.out" 2>&1; then
    fail "the robot's game without effects failed"
fi
expect_eq "the recording says the effects were off" "$(grep -c '^# effects off$' "$work/plain.rec")" 1
run "replayed with the recorded switch" --data-dir "$work/d6" --script "$work/plain.rec" \
    --dump-state "$work/plain-replay.json"
expect_eq "the replay without effects ends on the game's hash" "$(hash_of "$work/plain-replay.json")" \
    "$(hash_of "$work/plain.json")"
grep -v '^# effects' "$work/plain.rec" >"$work/no-switch.rec"
run "replayed without the switch" --data-dir "$work/d7" --script "$work/no-switch.rec" \
    --dump-state "$work/no-switch.json"
[[ "$(hash_of "$work/no-switch.json")" != "$(hash_of "$work/plain.json")" ]] ||
    fail "with the effects on the battle differs, which is why the recording carries the switch"
finish
