#!/usr/bin/env bash
# The windowed program draws with GL only on a graphics card: a virtual
# display's GL is Mesa's software rasteriser, slower than SDL's software
# renderer, so there as without any GL it takes the software renderer. It
# says once which one it uses and why (among the developer's lines), keeps
# SDL_RENDER_DRIVER's choice, and shows the battle either way. Runs under a
# virtual display: one with GL, one without its GL extension.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/display.sh"

# in_window DISPLAY NAME [ENV...]: runs a level in a window for a second; its messages go to $work/NAME.err.
in_window() {
    local display=$1 name=$2
    shift 2
    # The system's X, GL and D-Bus libraries keep memory to the end: not ours to report.
    # The renderer is named among the developer's lines (BRINEWALL_DEBUG).
    if ! env "$@" DISPLAY=":$display" ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy BRINEWALL_DEBUG=1 "$program" \
        --scene level:0:0 --frames 60 --seed 3 --data-dir "$work/data" --screenshot "$work/$name.png" \
        >"$work/$name.out" 2>"$work/$name.err"; then
        fail "$name: the program failed"
        sed 's/^/    /' "$work/$name.err" | head -10
    fi
}

if start_display 1280x720; then
    in_window "$display" gl
    expect_eq "with a software GL it says which renderer, once" "$(grep -c "^Drawing with" "$work/gl.err")" "1"
    grep -q "^Drawing with SDL's software renderer (GL here is .*a software rasteriser" "$work/gl.err" ||
        fail "with a software GL: $(grep "^Drawing" "$work/gl.err")"
    (($(brightness "$work/gl.png" 0 0 1280 720) > 30)) || fail "with a software GL the window shows no battle"
    # Asked for by name, GL is taken even where it is slow.
    in_window "$display" asked SDL_RENDER_DRIVER=opengl
    grep -q "^Drawing with SDL's opengl renderer (as SDL_RENDER_DRIVER asks)" "$work/asked.err" ||
        fail "asked for GL: $(grep "^Drawing" "$work/asked.err")"
    (($(brightness "$work/asked.png" 0 0 1280 720) > 30)) || fail "asked for GL the window shows no battle"
else
    fail "no virtual display with GL could be started"
fi

if start_display 1280x720 -extension GLX; then
    in_window "$display" software
    expect_eq "without GL it says so, once" "$(grep -c "^Drawing with" "$work/software.err")" "1"
    grep -q "^Drawing with SDL's software renderer (no GL found)" "$work/software.err" ||
        fail "without GL: $(grep "^Drawing" "$work/software.err")"
    (($(brightness "$work/software.png" 0 0 1280 720) > 30)) || fail "without GL the window shows no battle"
else
    fail "no virtual display without GL could be started"
fi
finish
