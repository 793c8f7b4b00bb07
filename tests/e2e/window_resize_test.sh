#!/usr/bin/env bash
# A window resized while the game runs (the script's "resize W H", as a
# player dragging its corner) shows exactly what a fresh start at the new
# size shows: the dump's layout figures are the same, and so is the picture,
# cell by cell (16 x 16 cells, each cell's mean channel within 12 of 255:
# only the background's fish and bubbles, which swim on from where they
# were, may differ). There and back again gives the first layout back. The battle
# itself goes on untouched: gold, ships, turrets and the open window.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"
layout() { python3 "$(dirname "$0")/layout.py" "$@"; }
tolerance=12

# compare NAME SCENE FIRST-SIZE "SIZES..." FRAMES [SCRIPT-LINES]: a run
# started at FIRST-SIZE and resized to each of SIZES in turn (at frames 5, 10,
# ...) against a fresh start at the last of them; SCRIPT-LINES go to both.
compare() {
    local name=$1 scene=$2 first=$3 sizes=$4 frames=$5 lines=${6:-} frame=5 size last
    printf '%b' "$lines" >"$work/$name-fresh.script"
    cp "$work/$name-fresh.script" "$work/$name.script"
    for size in $sizes; do
        echo "$frame resize ${size/x/ }" >>"$work/$name.script"
        frame=$((frame + 5))
        last=$size
    done
    run "$name resized" --window "$first" --scene "$scene" --seed 6 --frames "$frames" --data-dir "$work/$name-a" \
        --script "$work/$name.script" --screenshot "$work/$name.png" --dump-state "$work/$name.json"
    run "$name fresh" --window "$last" --scene "$scene" --seed 6 --frames "$frames" --data-dir "$work/$name-b" \
        --script "$work/$name-fresh.script" --screenshot "$work/$name-fresh.png" --dump-state "$work/$name-fresh.json"
    local differences
    differences=$(layout same "$work/$name.json" "$work/$name-fresh.json")
    [[ -z "$differences" ]] || fail "$name: the layout after $first -> $sizes is not a fresh $last's: $differences"
    expect_eq "$name: the picture is the window's size" "$("$pngprobe" "$work/$name.png" size)" "${last/x/ }"
    local cells
    cells=$("$pngprobe" "$work/$name.png" cells "$work/$name-fresh.png" 16)
    ((cells <= tolerance)) || fail "$name: the picture after $first -> $sizes differs from a fresh $last's by $cells"
}

# A level, the teaching page closed: every change of shape, and of size only.
compare level-wider level:0:0 1280x720 "1920x1080" 40 '1 back\n'
compare level-taller level:0:0 1280x720 "1024x768" 40 '1 back\n'
compare level-portrait level:0:0 1280x720 "720x1280" 40 '1 back\n'
compare level-widest level:0:0 1024x768 "2560x1080" 40 '1 back\n'
compare level-there-and-back level:0:0 1280x720 "800x600 1280x720" 40 '1 back\n'
compare level-twice level:0:0 1920x1080 "720x1280 2560x1080 1024x768 1920x1080" 60 '1 back\n'
# The shop open over the battle: the window is centred again.
compare level-shop level:0:0 1280x720 "1024x768" 40 "1 back\n2 tap $slot_0\n"
expect_state "the shop stayed open" "$work/level-shop.json" 'window == 3 and paused'
# The menus, built again for the new shape; the exit question over the main
# menu, centred again on it.
compare menu menu 1280x720 "720x1280" 40
compare exit-question menu 1280x720 "720x1280" 30 '1 back\n'
expect_state "the exit question is still up" "$work/exit-question.json" 'host_screen["title"] == "Exit"'
# Answered after the change of shape, it still reaches the menu (now the one
# built for the new shape): "No, thanks" closes the game.
printf '1 back\n5 resize 720 1280\n20 answer no\n' >"$work/exit-answer.script"
run "the exit question answered" --scene menu --seed 6 --frames 100 --data-dir "$work/exit-answer" \
    --script "$work/exit-answer.script" --dump-state "$work/exit-answer.json"
expect_state "the game closed on the answer" "$work/exit-answer.json" 'frame < 100'
compare modes modes 1280x720 "2560x1080 1024x768" 40
# The level selection on its second page stays on it (its rays are drawn
# anew at random, so only its layout is compared).
source "$(dirname "$0")/menu_points.sh"
printf '2 tap %s\n5 resize 1024 768\n' "$next_page" >"$work/levels.script"
run "levels resized" --window 1280x720 --scene levels --seed 6 --frames 20 --data-dir "$work/levels" \
    --script "$work/levels.script" --dump-state "$work/levels.json"
expect_state "the level selection stays on its page" "$work/levels.json" 'pack == 1'
printf '2 tap 1024 362\n' >"$work/levels-fresh.script"  # the page arrow on a 4:3 scene
run "levels fresh" --window 1024x768 --scene levels --seed 6 --frames 20 --data-dir "$work/levels-fresh" \
    --script "$work/levels-fresh.script" --dump-state "$work/levels-fresh.json"
differences=$(layout same "$work/levels.json" "$work/levels-fresh.json")
[[ -z "$differences" ]] || fail "levels: the layout after a resize is not a fresh start's: $differences"

# Mid-battle: a wave on its way and a turret bought, then two changes of
# shape in one frame each. Right after each, the battle is the one that
# would have been without it: the same ships where they were with their
# health, the same turrets, gold and base health (the hash counts the walls,
# which stand around the new shape).
battle="1 back\n2 tap $next_wave\n3 tap $slot_0\n4 key 1\n"
for frames in 301 401; do
    printf "$battle" >"$work/battle-$frames.script"
    run "battle to $frames" --scene level:0:0 --seed 6 --frames "$frames" --data-dir "$work/battle-$frames" \
        --script "$work/battle-$frames.script" --dump-state "$work/battle-$frames.json"
    printf "$battle%s resize 1024 768\n" "$((frames - 1))" >"$work/resized-$frames.script"
    run "battle resized at $((frames - 1))" --scene level:0:0 --seed 6 --frames "$frames" \
        --data-dir "$work/resized-$frames" --script "$work/resized-$frames.script" \
        --dump-state "$work/resized-$frames.json"
    expect_eq "the battle at frame $frames goes on through a resize" \
        "$(json "$work/resized-$frames.json" '(enemies, turrets, gold, base_health, waves_started)')" \
        "$(json "$work/battle-$frames.json" '(enemies, turrets, gold, base_health, waves_started)')"
done
expect_state "the battle had ships and a turret" "$work/battle-401.json" 'len(enemies) > 0 and len(turrets) == 1'

# A recorded game that changed shape twice, started on a 4:3 window, replays
# (on the default window) to the same end: the recording holds the window's
# size at the start and at each change of shape.
printf "$battle%s\n%s\n" "150 resize 2560 1080" "250 resize 720 1280" >"$work/record.script"
run "a recorded battle" --window 1024x768 --scene level:0:0 --seed 6 --frames 400 --data-dir "$work/recorded" \
    --script "$work/record.script" --record "$work/battle.rec" --dump-state "$work/recorded.json"
expect_eq "the recording holds the first window" "$(grep -c '^# window 1024x768$' "$work/battle.rec")" 1
expect_eq "the recording holds the changes of shape" "$(grep -c ' resize ' "$work/battle.rec")" 2
run "its replay" --script "$work/battle.rec" --data-dir "$work/replayed" --dump-state "$work/replayed.json"
expect_eq "the replay ends as the game did" "$(json "$work/replayed.json" '(hash, visible, len(enemies))')" \
    "$(json "$work/recorded.json" '(hash, visible, len(enemies))')"

# "Watch how" shows the robot's game on the 16:9 scene it was played on,
# letterboxed, on a 4:3 window and after a turn to portrait alike: its taps
# land where they did and it wins on its recorded hash.
assets=$(dirname "$program")
while [[ "$assets" != / && ! -d "$assets/assets/watch" ]]; do assets=$(dirname "$assets"); done
frames=$(sed -n 's/^# frames //p' "$assets/assets/watch/level-0-2.script")
printf '100 resize 720 1280\n' >"$work/watch.script"
run "watched on a 4:3 window" --watch 0:2 --window 1024x768 --script "$work/watch.script" \
    --frames $((frames * 2)) --data-dir "$work/watch" --dump-state "$work/watch.json"
expect_state "the watched game wins on its 16:9 scene" "$work/watch.json" \
    'visible == [1280, 720] and watch["hash_at_the_end"] == watch["recorded_hash"] and won'
finish
