#!/usr/bin/env bash
# "Watch how": the robot's recorded winning games shipped with the game.
# Every one still replays to its win and hash; a watched game reaches the
# same hash at either speed; and a player who lost level 3 taps "Watch how",
# sees the robot's taps marked and its battle going, leaves with the back key
# for the level selection, and finds the saved progress exactly as before.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

assets=$(dirname "$program")
while [[ "$assets" != / && ! -d "$assets/assets/watch" ]]; do assets=$(dirname "$assets"); done
recordings="$assets/assets/watch"
[[ -d "$recordings" ]] || { echo "FAIL: no recordings next to $program"; exit 1; }
regenerate="run 'make watch-recordings' and commit art/watch"

setting() { sed -n "s/^# $2 //p" "$1"; }

# ---- every shipped recording wins, on its recorded hash -------------------------------
count=0
for recording in "$recordings"/*.script; do
    name=$(basename "$recording" .script)
    frames=$(setting "$recording" frames)
    rm -rf "$work/data"
    run "$name" --script "$recording" --frames "$frames" --dump-state "$work/$name.json"
    if [[ "$(json "$work/$name.json" 'won')" != True ||
        "$(json "$work/$name.json" 'hash')" != "$(setting "$recording" hash)" ]]; then
        fail "the recording $name no longer replays to its win and hash: $regenerate"
    fi
    count=$((count + 1))
done
expect_eq "a recording for every level and effects switch" "$count" 60

# ---- watched at normal and double speed: the same game ---------------------------------
recording="$recordings/level-0-2.script"
frames=$(setting "$recording" frames)
speed_up="675 32"  # the watch's x2 button, second along the bottom
for speed in normal double; do
    script="$work/$speed.script"
    : >"$script"
    limit=$((frames * 2))
    if [[ $speed == double ]]; then
        printf '1 tap %s\n' "$speed_up" >"$script"
        limit=$frames
    fi
    rm -rf "$work/data"
    run "watching at $speed speed" --watch 0:2 --script "$script" --frames "$limit" --dump-state "$work/$speed.json"
    expect_state "watched at $speed speed: the recorded game, to its recorded end" "$work/$speed.json" \
        'watch["hash_at_the_end"] == watch["recorded_hash"] and watch["fast"] == ("'$speed'" == "double") and won'
done

# ---- by taps, from a lost level ------------------------------------------------------------
lost_at=3446                   # level 3 with seed 3 and no turrets
buttons_at=$((lost_at + 340))  # the defeat window's final buttons, "Watch how" above them
watch_how="640 562"
{
    echo "0 back"
    for frame in $(seq 2 300 4000); do printf "%d tap $next_wave\n" "$frame"; done
} >"$work/lose.script"
{
    cat "$work/lose.script"
    printf '%d tap %s\n%d back\n' "$buttons_at" "$watch_how" $((buttons_at + 600))
} | sort -n >"$work/watch.script"
profile "$work/base" 2 0 0 0 0
cp -r "$work/base" "$work/before"
run "the defeat" --scene level:0:2 --seed 3 --data-dir "$work/before" --script "$work/lose.script" \
    --frames "$buttons_at" --dump-state "$work/defeat.json"
expect_state "the defeat offers the robot's game" "$work/defeat.json" 'defeat["watch"]'

# The robot closes the level's notice and sends the first wave at once; the
# watch holds the notice on screen first, then marks both taps.
cp -r "$work/base" "$work/watching"
marks_at=$((buttons_at + 47))
run "watching" --scene level:0:2 --seed 3 --data-dir "$work/watching" --script "$work/watch.script" \
    --frames $((buttons_at + 300)) --screenshot-at "$marks_at,$((buttons_at + 299))" "$work/watch-%d.png" \
    --dump-state "$work/watching.json"
expect_state "the recorded game is under way" "$work/watching.json" \
    'watch["pack"] == 0 and watch["level"] == 2 and 0 < watch["progress"] < 1 and watch["inputs_played"] > 2'
for mark in "1190 330" "830 196"; do  # around the notice's close button and the next-wave button
    marked=$("$pngprobe" "$work/watch-$marks_at.png" count $mark 56 56 200)
    later=$("$pngprobe" "$work/watch-$((buttons_at + 299)).png" count $mark 56 56 200)
    ((marked > 100 && later < 20)) || fail "no tap mark at $mark: $marked light pixels, $later later"
done

cp -r "$work/base" "$work/after"
run "watching, then the back key" --scene level:0:2 --seed 3 --data-dir "$work/after" \
    --script "$work/watch.script" --frames $((buttons_at + 640)) --dump-state "$work/after.json"
expect_state "the back key leads to the level selection, with level 3 to watch again" "$work/after.json" \
    'scene == "levels" and [w["level"] for w in watch] == [2]'
# Every file of the data folder is as the defeat left it (the event log's
# lines carry the time, so only their events are compared).
expect_eq "the same files" "$(ls "$work/after")" "$(ls "$work/before")"
for file in "$work/before"/*; do
    name=$(basename "$file")
    [[ $name == events.log ]] || cmp -s "$file" "$work/after/$name" || fail "the watched game changed $name"
done
expect_eq "the watched game logged no event" "$(cut -d' ' -f2- "$work/after/events.log")" \
    "$(cut -d' ' -f2- "$work/before/events.log")"

# ---- from the level selection: watch, pause by the keyboard, try it ------------------------
at=$((buttons_at + 640))
tile_watch="$(json "$work/after.json" 'watch[0]["x"]') $(json "$work/after.json" 'watch[0]["y"]')"
{
    cat "$work/watch.script"
    printf '%d tap %s\n%d key space\n' "$at" "$tile_watch" $((at + 80))
} >"$work/again.script"
for frames in $((at + 79)) $((at + 81)) $((at + 150)); do
    cp -r "$work/base" "$work/again-$frames"
    run "watching again for $frames frames" --scene level:0:2 --seed 3 --data-dir "$work/again-$frames" \
        --script "$work/again.script" --frames "$frames" --dump-state "$work/again-$frames.json"
done
expect_state "the level selection's play button starts the same watch" "$work/again-$((at + 79)).json" \
    'watch["level"] == 2 and not watch["paused"] and frames_played > 0'
expect_state "Space pauses it: the battle stands still" "$work/again-$((at + 150)).json" \
    'watch["paused"] and frames_played == '"$(json "$work/again-$((at + 81)).json" 'frames_played')"
{
    cat "$work/again.script"
    printf '%d key return\n' $((at + 160))
} >"$work/try.script"
cp -r "$work/base" "$work/try"
run "trying it" --scene level:0:2 --seed 3 --data-dir "$work/try" --script "$work/try.script" \
    --frames $((at + 170)) --dump-state "$work/try.json"
expect_state "Enter goes straight into the level, for real" "$work/try.json" \
    'pack == 0 and level == 2 and waves_started == 0 and frames_played < 20'
grep -q '"watch"' "$work/try.json" && fail "the level tried is still a watched one"
finish
