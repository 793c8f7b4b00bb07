#!/usr/bin/env bash
# Survival mode: nothing comes until the next-wave tap; then ships keep
# coming and the clock above the field counts the seconds survived.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

run "survival, untouched" --scene survival --frames 120 --seed 5 --data-dir "$work/data" \
    --dump-state "$work/idle.json"
expect_state "the generator waits for the player" "$work/idle.json" 'survival_running == False'
expect_state "the clock waits" "$work/idle.json" 'survival_timer == "00:00" and survival_seconds == 0'
expect_state "no ship comes" "$work/idle.json" 'len(enemies) == 0'

printf "2 tap $next_wave\n" >"$work/start.script"
# 11.5 seconds of battle after the tap.
run "survival, started" --scene survival --frames 692 --seed 5 --data-dir "$work/data" \
    --script "$work/start.script" --dump-state "$work/state.json" --screenshot "$work/survival.png"
expect_state "the generator runs" "$work/state.json" 'survival_running == True'
expect_state "the clock shows the seconds survived" "$work/state.json" \
    'survival_seconds == 11 and survival_timer == "00:11"'
expect_state "ships keep coming" "$work/state.json" 'len(enemies) >= 3'
expect_state "no wave is counted in survival" "$work/state.json" 'waves_started == 0 and not won'

# The clock's glowing digits stand out against the sea around them.
clock=$(brightness "$work/survival.png" 600 165 80 30)
sea=$(brightness "$work/survival.png" 600 240 80 30)
[[ $clock -gt $((sea + 40)) ]] || fail "the clock is not drawn: brightness $clock against the sea's $sea"

# Left alone after the tap, the base falls; the score of seven a second
# becomes the record, and a later game only replaces a record it beats.
best=0
for seed in 11 5 11; do
    run "survival to the end, seed $seed" --scene survival --frames 20000 --until lost --seed $seed \
        --data-dir "$work/record" --script "$work/start.script" --dump-state "$work/end.json"
    expect_state "the base fell (seed $seed)" "$work/end.json" 'lost and defeats == 1 and survival_seconds > 30'
    score=$(($(json "$work/end.json" survival_seconds) * 7))
    ((score > best)) && best=$score
    expect_eq "the record after seed $seed" "$(json "$work/end.json" survival_record)" "$best"
done
finish
