#!/usr/bin/env bash
# Runs the program as a player or a script would and checks what it says
# and leaves behind. Usage: program_test.sh PATH/TO/brinewall
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../e2e/battle_points.sh"
program=$1

expect() {  # description, expected status, command...
    local what=$1 status=$2
    shift 2
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [[ $got -ne $status ]]; then
        fail "$what: exit status $got, expected $status"
        sed 's/^/    /' "$work/err" | head -5
    fi
}

expect_text() {  # description, file, text
    if ! grep -q -- "$3" "$2"; then
        fail "$1: \"$3\" not in $(basename "$2")"
        sed 's/^/    /' "$2" | head -5
    fi
}

expect "help" 0 "$program" --help
expect_text "help lists the scenes" "$work/out" "Scenes: menu modes levels survival demo level:P:L"
expect_text "help lists the battle's keys" "$work/out" "Keys in a battle:"
# The README's controls table names every key --help lists.
readme=$(dirname "$0")/../../README.md
sed -n '/^Keys in a battle:/,$p' "$work/out" | tail -n +2 | sed -E 's/^  ([^ ].*[^ ]|[^ ])  +.*$/\1/' |
    while read -r keys; do
        grep -qF "| $keys |" "$readme" || echo "$keys"
    done >"$work/missing-keys"
if [[ -s "$work/missing-keys" ]]; then
    fail "the README's controls table lacks keys --help lists: $(tr '\n' ',' <"$work/missing-keys")"
fi
expect "version" 0 "$program" --version
expect "unknown option" 2 "$program" --no-such-option
expect_text "unknown option is named" "$work/err" "unknown option \"--no-such-option\""
expect "bad window size" 2 "$program" --window 12x
expect "missing value" 2 "$program" --frames
expect "--until needs a known state" 2 "$program" --headless --frames 10 --until soon
expect_text "--until names the bad state" "$work/err" "--until takes won, lost or ended"
expect "--until headless needs a limit" 2 "$program" --headless --until lost
expect_text "--until asks for --frames" "$work/err" "--until needs --frames"
expect "--screenshot-at needs frame numbers" 2 "$program" --headless --screenshot-at 5,x "$work/s-%d.png"
expect "--screenshot-at needs a pattern" 2 "$program" --headless --screenshot-at 5 "$work/s.png"
expect_text "--screenshot-at asks for %d" "$work/err" "with %d for the frame"
expect "a picture after the last frame fails the run" 1 \
    "$program" --headless --frames 5 --data-dir "$work/data" --screenshot-at 2,9 "$work/s-%d.png"
expect_text "the missed picture is named" "$work/err" "before frame 9"
[[ -s "$work/s-2.png" ]] || fail "--screenshot-at 2 wrote nothing"
# Values out of range, empty or of the wrong form: one line and status 2,
# before anything runs. Each case: the arguments, then a text of the message.
refused=(
    "--scene|level:4294967298:4294967301|unknown scene"
    "--scene|level: 0: 0|unknown scene"
    "--scene|level:+0:+0|unknown scene"
    "--scene|level:0:0 |unknown scene"
    "--frames|18446744073709551615|--frames takes a whole number from 1 to"
    "--frames|-1|--frames takes a whole number"
    "--seed|+5|--seed takes a whole number"
    "--data-dir||--data-dir needs a value that is not empty"
    "--script||--script needs a value that is not empty"
    "--screenshot||--screenshot needs a value that is not empty"
    "--dump-state||--dump-state needs a value that is not empty"
    "--scene||--scene needs a value that is not empty"
)
for case in "${refused[@]}"; do
    IFS='|' read -r option value message <<<"$case"
    expect "$option \"$value\"" 2 "$program" --headless --frames 5 --data-dir "$work/data" "$option" "$value"
    expect_text "$option \"$value\" is refused" "$work/err" "$message"
    if [[ $(grep -c . "$work/err") -ne 1 ]]; then
        fail "$option \"$value\": the refusal is not one line"
    fi
done
expect "--screenshot-at beyond any run" 2 "$program" --headless --screenshot-at 1,99999999999 "$work/s-%d.png"
expect "--screenshot-at into a missing folder" 2 \
    "$program" --headless --frames 5 --data-dir "$work/data" --screenshot-at 2 "$work/none/s-%d.png"
expect_text "--screenshot-at names the path" "$work/err" "--screenshot-at $work/none/s-2.png cannot be written"

expect "unknown scene" 2 "$program" --headless --scene nowhere
expect_text "unknown scene is named" "$work/err" "unknown scene \"nowhere\""

printf '5 tap 10 10\n6 jump\n' >"$work/bad.script"
expect "bad script" 2 "$program" --headless --script "$work/bad.script"
expect_text "bad script line is named" "$work/err" "line 2: unknown action"
printf '5 tap 10 10\n4 back\n' >"$work/disordered.script"
expect "a script out of frame order" 2 "$program" --headless --frames 10 --script "$work/disordered.script"
expect_text "the line out of order is named" "$work/err" "line 2: frame 4 comes before frame 5 of line 1"
# A recording carries its frame count, which --until takes as its limit.
printf '# brinewall recording\n# scene level:0:4\n# frames 20\n' >"$work/counted.script"
expect "--until with a recording's frame count" 0 "$program" --headless --until ended \
    --data-dir "$work/data" --script "$work/counted.script"
printf '3 back\n' >"$work/uncounted.script"
expect "--until with a script without a frame count" 2 "$program" --headless --until ended \
    --script "$work/uncounted.script"
expect_text "--until still asks for a limit" "$work/err" "--until needs --frames"
expect "missing script" 2 "$program" --headless --script "$work/none.script"

expect "no display without --headless" 2 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --frames 1
expect_text "no display suggests --headless" "$work/err" "--headless"

printf '3 tap 1100 90\n10 back\n' >"$work/play.script"
expect "headless run with a script and a screenshot" 0 \
    "$program" --headless --frames 20 --seed 7 --window 640x360 --data-dir "$work/data" \
    --script "$work/play.script" --screenshot "$work/shot.png"
if [[ ! -s "$work/shot.png" ]] || ! head -c 8 "$work/shot.png" | grep -q PNG; then
    fail "no screenshot written"
fi

expect "a level out of range" 2 "$program" --headless --scene level:3:0
expect_text "a level out of range is named" "$work/err" "unknown scene \"level:3:0\""

# A campaign level: close the first level's teaching page with the back key,
# tap the next-wave button (right edge, mid height, at 1280 x 720) and let the
# first ships come in.
printf "1 back\n2 tap $next_wave\n" >"$work/wave.script"
expect "a level with a scripted start of the first wave" 0 \
    "$program" --headless --scene level:0:0 --frames 240 --seed 3 --data-dir "$work/data" \
    --script "$work/wave.script" --dump-state "$work/state.json" --screenshot "$work/level.png"
expect_state "the state names the level" "$work/state.json" '(pack, level) == (0, 0)'
expect_state "the first wave has started" "$work/state.json" '(waves_started, waves_total) == (1, 3)'
expect_state "a ship is on the field" "$work/state.json" 'enemies[0]["kind"] == 0'

finish
