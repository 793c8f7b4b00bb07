#!/usr/bin/env bash
# A lost level with a repair in stock: the defeat window's repair button
# stands the base up again, the battle goes on, and meteor strikes then win it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

lost_at=4751    # the frame the undefended base falls at with this seed and these taps
repair_at=$((lost_at + 60))
{
    # The back key closes the level's first teaching page before the battle's
    # first step, and the hint that opens once the first wave is beaten (at
    # frame 1406) on the next frame, so the battle keeps its timing.
    printf '0 back\n1407 back\n'
    for frame in $(seq 2 300 6000); do printf "%d tap $next_wave\n" "$frame"; done  # next wave
    printf "%d tap $defeat_repair\n" "$repair_at"
    for frame in $(seq $((repair_at + 20)) 150 6000); do printf "%d tap $meteor_strike\n" "$frame"; done
} | sort -n >"$work/repair.script"
profile "$work/data" 0 0 40 0 1
cp -r "$work/data" "$work/later"

run "the defeat" --scene level:0:0 --frames $((repair_at - 1)) --seed 3 --data-dir "$work/data" \
    --script "$work/repair.script" --dump-state "$work/lost.json" --screenshot "$work/offer.png"
expect_state "the base fell with a repair in stock" "$work/lost.json" \
    'lost and base_health == 0 and healths == 1 and window == 7 and defeat["offer"]'

# The repair button is as low as it was made (50 points, 55 pixels): the
# panel shows plain between it and the countdown above it and between it and
# the panel's bottom border, as it does beside it.
plain_panel() {
    local y=$1 rows=$2
    local button panel
    button=$(mean_rgb "$work/offer.png" 615 "$y" 50 "$rows")
    panel=$(mean_rgb "$work/offer.png" 420 "$y" 50 "$rows")
    python3 -c 'import sys; a=sys.argv[1].split(); b=sys.argv[2].split(); sys.exit(max(abs(int(x)-int(y)) for x, y in zip(a, b)) > 8)' \
        "$button" "$panel" || fail "the repair button reaches rows $y to $((y + rows)) ($button against the panel's $panel)"
}
plain_panel 358 4
plain_panel 422 10
[[ "$(mean_rgb "$work/offer.png" 615 380 50 20)" != "$(mean_rgb "$work/offer.png" 420 380 50 20)" ]] ||
    fail "no repair button in the middle of the panel"

run "the repair" --scene level:0:0 --frames 6000 --until won --seed 3 --data-dir "$work/later" \
    --script "$work/repair.script" --dump-state "$work/won.json"
expect_state "the repair was used up" "$work/won.json" 'healths == 0 and defeats == 1'
expect_state "the battle went on to a win" "$work/won.json" 'won and not lost and window == 5'
expect_state "with the base standing" "$work/won.json" 'base_health > 0 and victory["stars"] >= 1'
finish
