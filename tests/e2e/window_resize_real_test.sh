#!/usr/bin/env bash
# The same as window_resize_test, in a real window under a virtual display:
# the window is resized through the display server as a player's drag would
# (the script's "resize W H" asks for it; the game hears of it from the
# window's own events), and the picture and layout then are a fresh
# windowed start's at the new size (16 x 16 cells, each cell's mean channel
# within 12 of 255). There and back again, and once more. A window's frames
# last as long as they take: the battle is paused (the pause window, which
# holds the background's life too) before the first resize, so that both
# pictures show the same moment.
source "$(dirname "$0")/lib.sh"
layout() { python3 "$(dirname "$0")/layout.py" "$@"; }
tolerance=12

source "$(dirname "$0")/display.sh"
start_display 2600x1500 || true
if [[ -z "$display" ]]; then
    fail "no virtual display could be started"
    finish
fi

# windowed NAME SIZE SCRIPT: a level in a window for 90 frames.
windowed() {
    # The system's X, GL and D-Bus libraries keep memory to the end: not ours to report.
    if ! DISPLAY=":$display" ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$program" --window "$2" \
        --scene level:0:0 --frames 90 --seed 5 --data-dir "$work/$1-data" --script "$3" \
        --screenshot "$work/$1.png" --dump-state "$work/$1.json" >"$work/$1.out" 2>"$work/$1.err"; then
        fail "$1: the program failed"
        sed 's/^/    /' "$work/$1.err" | head -10
    fi
}

# compare NAME FIRST-SIZE "SIZES...": resized at frames 20, 40, ... against a fresh start.
compare() {
    local name=$1 first=$2 frame=20 size last
    printf '1 back\n2 key p\n' >"$work/fresh.script"
    cp "$work/fresh.script" "$work/$name.script"
    for size in $3; do
        echo "$frame resize ${size/x/ }" >>"$work/$name.script"
        frame=$((frame + 20))
        last=$size
    done
    windowed "$name" "$first" "$work/$name.script"
    windowed "$name-fresh" "$last" "$work/fresh.script"
    expect_eq "$name: the picture is the window's new size" "$("$pngprobe" "$work/$name.png" size)" "${last/x/ }"
    local differences cells
    differences=$(layout same "$work/$name.json" "$work/$name-fresh.json")
    [[ -z "$differences" ]] || fail "$name: the layout after $first -> $3 is not a fresh $last's: $differences"
    cells=$("$pngprobe" "$work/$name.png" cells "$work/$name-fresh.png" 16)
    ((cells <= tolerance)) || fail "$name: the picture after $first -> $3 differs from a fresh $last's by $cells"
}

compare larger 1280x720 "1920x1080"
compare taller 1280x720 "1024x768"
compare there-and-back 1280x720 "720x1280 1280x720"
compare twice 1024x768 "2560x1080 800x600 2560x1080"
finish
