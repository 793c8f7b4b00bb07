#!/usr/bin/env bash
# A level lost on purpose: every wave called in by the next-wave tap and no
# turret built. --until stops the run on the frame the base falls, and
# --screenshot-at shows the battle before and at that moment. The back key
# closes the level's first teaching page before the battle's first step, and
# the hint that opens once the first wave is beaten (at frame 1406) on the
# next frame, so the battle keeps its timing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_frame.sh"
source "$(dirname "$0")/battle_points.sh"

limit=18000
{
    printf '0 back\n1407 back\n'
    for frame in $(seq 2 300 6000); do
        echo "$frame tap $next_wave"
    done
} | sort -s -n -k1,1 >"$work/waves.script"  # script lines go in frame order
level=(--scene level:0:0 --seed 3 --script "$work/waves.script")

run "until lost" "${level[@]}" --data-dir "$work/lost" --frames $limit --until lost \
    --dump-state "$work/lost.json" --screenshot "$work/lost.png" --screenshot-at 1000 "$work/early-%d.png"
expect_state "the level is lost" "$work/lost.json" 'lost and base_health == 0'
expect_state "every wave was called in" "$work/lost.json" 'waves_started == waves_total'
stop=$(sed -n 's/^brinewall: the level is lost at frame \([0-9]*\)$/\1/p' "$work/out")
if [[ -z "$stop" ]]; then
    fail "until lost: no frame reported"
    stop=0
fi
[[ $stop -gt 1000 && $stop -lt $limit ]] || fail "until lost: stopped at frame $stop, not well inside the limit"

# The first lost frame: the frame before it still stands, and running up to
# it without --until is the same run.
run "one frame short" "${level[@]}" --data-dir "$work/short" --frames "$stop" --dump-state "$work/short.json"
expect_state "the base still stands one frame earlier" "$work/short.json" 'not lost and base_health > 0'
run "the same frames" "${level[@]}" --data-dir "$work/same" --frames $((stop + 1)) --dump-state "$work/same.json" \
    --screenshot-at "$((stop - 1)),$stop" "$work/same-%d.png"
cmp -s "$work/lost.json" "$work/same.json" || fail "--until lost and --frames $((stop + 1)) leave different states"
cmp -s "$work/lost.png" "$work/same-$stop.png" || fail "--until lost and --screenshot-at $stop differ"

# What the player sees: a full health bar early on, an empty one and the
# defeat window at the end.
health_bar=(90 14 280 16)
set -- $(mean_rgb "$work/early-1000.png" "${health_bar[@]}")
[[ ${2:-0} -gt 150 ]] || fail "the health bar is not green at frame 1000 (RGB $*)"
set -- $(mean_rgb "$work/lost.png" "${health_bar[@]}")
[[ ${2:-255} -lt 60 ]] || fail "the health bar is not empty when the level is lost (RGB $*)"
expect_state "the defeat window is open" "$work/lost.json" 'window == 7'
# The panel's bottom border line is its last row: the strip inside that edge
# must take it in, not the repair button above it.
expect_window_frame "the defeat window in the last frame" "$work/lost.png" "$work/same-$((stop - 1)).png" \
    256 201 1024 444

# Waiting for a win that never comes runs out the frames; "ended" stops at the loss.
run "until won" "${level[@]}" --data-dir "$work/won" --frames $((stop + 60)) --until won --dump-state "$work/won.json"
expect_state "until won runs to the limit" "$work/won.json" 'lost and not won'
grep -q "the level is" "$work/out" && fail "until won: reported a stop that did not happen"
run "until ended" "${level[@]}" --data-dir "$work/ended" --frames $limit --until ended --dump-state "$work/ended.json"
cmp -s "$work/lost.json" "$work/ended.json" || fail "--until ended does not stop where --until lost does"
grep -q "the level is lost at frame $stop\$" "$work/out" || fail "until ended: not stopped at frame $stop"
finish
