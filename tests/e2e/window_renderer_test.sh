#!/usr/bin/env bash
# The windowed program draws with GL whenever the system has any (a software
# GL counts), falls back to SDL's software renderer only without GL, says
# once which one it uses (among the developer's lines), and shows the battle either way. Runs under a
# virtual display: one with GL, one without its GL extension.
source "$(dirname "$0")/lib.sh"

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: no Xvfb (scripts/install-deps installs it)"
    exit 77
fi

servers=()
trap 'for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; done; rm -rf "$work"' EXIT

# start_display EXTRA-ARGS...: starts a virtual display on a number the server
# picks itself and sets $display to it. It runs in this shell (not in a command
# substitution), so the exit trap knows the server and stops it.
start_display() {
    local numberFile="$work/display.$RANDOM"
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp "$@" 3>"$numberFile" >/dev/null 2>&1 &
    servers+=($!)
    for _ in $(seq 100); do
        display=$(head -1 "$numberFile" 2>/dev/null)
        [[ -n "$display" && -e /tmp/.X11-unix/X$display ]] && return 0
        sleep 0.05
    done
    return 1
}

# in_window DISPLAY NAME: runs a level in a window for a second; its messages go to $work/NAME.err.
in_window() {
    # The system's X, GL and D-Bus libraries keep memory to the end: not ours to report.
    # The renderer is named among the developer's lines (BRINEWALL_DEBUG).
    if ! DISPLAY=":$1" ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy BRINEWALL_DEBUG=1 "$program" --scene level:0:0 \
        --frames 60 --seed 3 --data-dir "$work/data" --screenshot "$work/$2.png" >"$work/$2.out" 2>"$work/$2.err"; then
        fail "$2: the program failed"
        sed 's/^/    /' "$work/$2.err" | head -10
    fi
}

if start_display; then
    in_window "$display" gl
    expect_eq "with GL it says so, once" "$(grep -c "^Drawing with" "$work/gl.err")" "1"
    grep -q "^Drawing with SDL's opengl" "$work/gl.err" || fail "with GL: $(grep "^Drawing" "$work/gl.err")"
    (($(brightness "$work/gl.png" 0 0 1280 720) > 30)) || fail "with GL the window shows no battle"
else
    fail "no virtual display with GL could be started"
fi

if start_display -extension GLX; then
    in_window "$display" software
    expect_eq "without GL it says so, once" "$(grep -c "^Drawing with" "$work/software.err")" "1"
    grep -q "^Drawing with SDL's software renderer (no GL found)" "$work/software.err" ||
        fail "without GL: $(grep "^Drawing" "$work/software.err")"
    (($(brightness "$work/software.png" 0 0 1280 720) > 30)) || fail "without GL the window shows no battle"
else
    fail "no virtual display without GL could be started"
fi
finish
