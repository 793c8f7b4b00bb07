#!/usr/bin/env bash
# A level played again in the same run behaves as its first play, whichever
# way the first was left: after a victory or a defeat, from the pause window,
# mid-wave or between waves, at either speed. Ships come and reach the base,
# and the second play ends on the very hash a first play in a fresh process
# reaches with the same seed, taps and profile.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/menu_points.sh"
source "$(dirname "$0")/battle_points.sh"

pause_levels="640 385"     # the pause window's buttons
pause_main_menu="640 488"
pause_restart="640 283"
defeat_restart="448 360"   # the defeat window's final buttons
defeat_levels="640 360"
victory_restart="608 235"
second_play_frames=1500

# The second play's taps, from the frame its level is made: close the
# level's opening window, send the first wave and speed it up.
second_play() {
    local start=$1
    printf '%d back\n%d tap %s\n%d key f\n' $((start + 1)) $((start + 3)) "$next_wave" $((start + 10))
}

# Idle defence of level 3 until its base falls (frame 3446 with seed 3).
lose_level_3() {
    echo "0 back"
    for frame in $(seq 2 300 3400); do printf '%d tap %s\n' "$frame" "$next_wave"; done
}
# A laser on the last slot and a meteor strike into every wave win level 1 (frame 2356).
win_level_1() {
    printf "0 back\n779 back\n5 tap $last_slot_0_0\n10 tap $shop_laser\n"
    for frame in $(seq 20 300 2400); do
        printf "%d tap $next_wave\n%d tap $meteor_strike\n" "$frame" $((frame + 150))
    done
}

leave_by_victory_restart() { win_level_1; printf '2376 tap %s\n' "$victory_restart"; }
leave_by_defeat_restart() { lose_level_3; printf '3777 tap %s\n' "$defeat_restart"; }
leave_by_defeat_levels() { lose_level_3; printf '3777 tap %s\n3800 tap %s\n' "$defeat_levels" "$tile3"; }
leave_by_pause_levels_mid_wave() {
    printf '0 back\n2 tap %s\n200 key p\n230 tap %s\n300 tap %s\n' "$next_wave" "$pause_levels" "$tile3"
}
leave_by_back_key_main_menu_at_double_speed() {
    printf '0 back\n2 tap %s\n5 key f\n150 back\n180 tap %s\n' "$next_wave" "$pause_main_menu"
    printf '210 tap %s\n240 tap %s\n270 tap %s\n' "$play" "$campaign" "$tile3"
}
leave_by_pause_restart_between_waves() {
    printf '0 back\n2 tap %s\n1400 key p\n1430 tap %s\n' "$next_wave" "$pause_restart"
}

# way                                          level  profile (won levels, pack, meteors, mines, repairs)
cases=(
    "victory_restart                           0:0    0 0 40 0 0"
    "defeat_restart                            0:2    2 0 0 0 0"
    "defeat_levels                             0:2    2 0 0 0 0"
    "pause_levels_mid_wave                     0:2    2 0 0 0 0"
    "back_key_main_menu_at_double_speed        0:2    2 0 0 0 0"
    "pause_restart_between_waves               0:2    2 0 0 0 0"
)

for row in "${cases[@]}"; do
    read -r way level profile_args <<<"$row"
    dir="$work/$way"
    mkdir -p "$dir"
    profile "$dir/data" $profile_args
    "leave_by_$way" | sort -n >"$dir/first.script"
    last_tap=$(tail -1 "$dir/first.script" | cut -d' ' -f1)

    # Where the second play begins: run until just after the way back in, and
    # keep the profile as the second play finds it.
    probe_frames=$((last_tap + 5))
    cp -r "$dir/data" "$dir/probe-data"
    run "$way: into the second play" --scene "level:$level" --seed 3 --data-dir "$dir/probe-data" \
        --script "$dir/first.script" --frames "$probe_frames" --dump-state "$dir/probe.json"
    expect_state "$way: a new play of the level" "$dir/probe.json" \
        "pack == ${level%:*} and level == ${level#*:} and waves_started == 0 and not won and not lost"
    start=$((probe_frames - $(json "$dir/probe.json" 'frames_played')))

    { cat "$dir/first.script"; second_play "$start"; } | sort -n >"$dir/both.script"
    cp -r "$dir/data" "$dir/both-data"
    run "$way: both plays" --scene "level:$level" --seed 3 --data-dir "$dir/both-data" \
        --script "$dir/both.script" --frames $((start + second_play_frames)) --dump-state "$dir/second.json"
    expect_state "$way: the second play's ships come and fight" "$dir/second.json" \
        'waves_started >= 1 and (base_health < base_max_health or enemies_killed > 0)'

    second_play 0 >"$dir/fresh.script"
    run "$way: a first play in a fresh process" --scene "level:$level" --seed 3 --data-dir "$dir/probe-data" \
        --script "$dir/fresh.script" --frames "$second_play_frames" --dump-state "$dir/fresh.json"
    expect_eq "$way: the second play is the first play again" "$(json "$dir/second.json" 'hash')" \
        "$(json "$dir/fresh.json" 'hash')"
done
finish
