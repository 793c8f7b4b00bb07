#!/usr/bin/env bash
# In a real window away from the screen's corner (a virtual display wider
# than the window, which opens in its middle), the exit question is drawn
# inside the window over the game, where a headless run draws it, from its
# first frame on, and the game keeps drawing frames while it waits.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_frame.sh"

source "$(dirname "$0")/display.sh"
start_display 1920x1080 || true
[[ -n "$display" ]] || { fail "no virtual display could be started"; finish; }

# The question asked on the first frame; pictures of that frame and of the last.
printf '0 back\n' >"$work/ask.script"
# The system's X, GL and D-Bus libraries keep memory to the end: not ours to report.
if ! DISPLAY=":$display" ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$program" --frames 90 --seed 3 \
    --data-dir "$work/window" --script "$work/ask.script" --screenshot-at 0,89 "$work/window-%d.png" \
    --dump-state "$work/window.json" >"$work/out" 2>"$work/err"; then
    fail "the windowed program failed"
    sed 's/^/    /' "$work/err" | head -10
fi
expect_state "the question waits in the window" "$work/window.json" \
    'host_screen is not None and host_screen["kind"] == "dialog" and scene == "menu"'
expect_state "every frame was drawn meanwhile" "$work/window.json" 'frame == 90'
run "headless" --frames 90 --seed 3 --script "$work/ask.script" --screenshot "$work/headless.png"
for shot in window-0 window-89; do
    (($(brightness "$work/$shot.png" 0 0 1280 720) > 20)) || fail "$shot: the window is black"
    # The dialog's header and its two buttons, as the headless run draws them.
    for spot in "400 200 480 40" "330 440 280 50" "670 440 280 50"; do
        a=$(brightness "$work/$shot.png" $spot)
        b=$(brightness "$work/headless.png" $spot)
        ((a - b < 12 && b - a < 12)) || fail "$shot: the dialog is not where a headless run draws it ($spot: $a, $b)"
    done
done
finish
