#!/usr/bin/env bash
# A level that brings a new turret opens with a notice naming it and showing
# it; the notice's close button lets the battle go on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/menu_points.sh"

close_notice="858 497"  # the notice's close button, at the right end of its header

profile "$work/data" 2  # levels 1 and 2 won: level 3 (plasma level 2) is open
printf '3 tap %s\n6 tap %s\n9 tap %s\n' "$play" "$campaign" "$tile3" >"$work/notice.script"
run "level 3" --frames 20 --seed 5 --data-dir "$work/data" --script "$work/notice.script" \
    --dump-state "$work/notice.json" --screenshot "$work/notice.png"
expect_state "level 3 of the first pack opens with the new-turret notice" "$work/notice.json" \
    'pack == 0 and level == 2 and window == 10 and tutorial_page == 0'
expect_state "and shows its opening banner" "$work/notice.json" 'level_info_shown'

# On the notice's panel: the turret on the left, its name and level in white
# right of the middle.
panel=$(brightness "$work/notice.png" 650 420 150 30)
text=$(brightness "$work/notice.png" 640 340 70 45)
((text > panel + 15)) || fail "no kind and level on the notice: $text there, $panel on the panel"
# The plasma turret's violet body stands over its platform, where the panel is blue-green.
set -- $(mean_rgb "$work/notice.png" 535 355 36 36)
((${1} > ${2} + 10)) || fail "no plasma turret on the notice: $* where its body should be"

cp "$work/notice.script" "$work/close.script"
printf '24 tap %s\n' "$close_notice" >>"$work/close.script"
run "close" --frames 30 --seed 5 --data-dir "$work/data" --script "$work/close.script" \
    --dump-state "$work/closed.json"
expect_state "the close button closes the notice" "$work/closed.json" 'window is None and pack == 0 and level == 2'

# Level 4 opens with a torpedo turret to rise on the middle slot and a notice
# over it: the notice holds the battle, so the turret waits below its slot
# until the notice is closed, and only then rises and is ready.
slot2_column="630 440 56 90"  # above the middle slot's platform, where the rising turret shows
run "the held rise" --scene level:0:3 --frames 300 --seed 5 --screenshot-at 12,299 "$work/held-%d.png" \
    --dump-state "$work/held.json"
expect_state "the notice is open and the battle paused" "$work/held.json" 'window == 10 and paused'
expect_state "the turret has not risen" "$work/held.json" 'turrets[0]["slot"] == 2 and turrets[0]["state"] == 3'
expect_eq "nothing rose over the middle slot behind the notice" \
    "$(mean_rgb "$work/held-12.png" $slot2_column)" "$(mean_rgb "$work/held-299.png" $slot2_column)"
printf '300 tap %s\n' "$close_notice" >"$work/release.script"
run "the rise" --scene level:0:3 --frames 420 --seed 5 --script "$work/release.script" \
    --screenshot "$work/risen.png" --dump-state "$work/risen.json"
expect_state "closed, the turret rises and is ready" "$work/risen.json" 'window is None and turrets[0]["state"] == 0'
[[ "$(mean_rgb "$work/risen.png" $slot2_column)" != "$(mean_rgb "$work/held-299.png" $slot2_column)" ]] ||
    fail "the turret did not rise over the middle slot"
finish
