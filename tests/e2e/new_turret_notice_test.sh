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
finish
