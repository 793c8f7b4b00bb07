#!/usr/bin/env bash
# Whole frames in a real window: the busiest campaign level (2:9) with every
# wave called in, drawn in a 1280x720 window on a virtual display with the
# program's own choice of renderer, pinned to one core and then to two.
# Prints the frame rate it shows (paced to 60) and the frame rate its work
# would allow: frame times from present to present, less the time spent
# waiting for the next frame's turn.
#
#   bench/window_bench.sh BUILD-DIR
#   WINDOW_FRAMES=N  frames of each run (default 1800: half a minute)
#   env of the program (SDL_RENDER_DRIVER=opengl...) is passed on
set -euo pipefail
build=${1:-build/release}
program="$build/platform/desktop/brinewall"
frames=${WINDOW_FRAMES:-1800}
if ! command -v Xvfb >/dev/null || ! command -v taskset >/dev/null; then
    echo "window benchmark: not measured (needs Xvfb and taskset; scripts/install-deps installs them)"
    exit 0
fi
work=$(mktemp -d)
server=
trap '[[ -n "$server" ]] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

# The display server on the last core, away from the program's.
last=$(($(nproc) - 1))
taskset -c "$last" Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do
    display=$(head -1 "$work/display" 2>/dev/null || true)
    [[ -n "$display" && -e /tmp/.X11-unix/X$display ]] && break
    sleep 0.05
done
[[ -n "$display" ]] || { echo "window benchmark: no virtual display could be started" >&2; exit 1; }

# The level's opening notice closed, then every wave called in as soon as the button is back.
{
    echo "1 back"
    for frame in $(seq 30 300 "$frames"); do echo "$frame tap 1240 360"; done
} >"$work/waves.script"

# run CORES: one windowed run pinned to CORES (e.g. 0 or 0,1); prints its figures.
run() {
    local cores=$1 log="$work/frames.$1"
    if ! DISPLAY=":$display" SDL_AUDIODRIVER=dummy BRINEWALL_DEBUG=1 BRINEWALL_FRAME_LOG="$log" \
        taskset -c "$cores" "$program" --scene level:2:9 --seed 3 --frames "$frames" --window 1280x720 \
        --script "$work/waves.script" --data-dir "$work/data.$cores" >"$work/out" 2>"$work/err"; then
        echo "window benchmark: the program failed on cores $cores:" >&2
        sed 's/^/    /' "$work/err" | head -10 >&2
        exit 1
    fi
    local renderer
    renderer=$(grep -m1 "^Drawing with" "$work/err" | sed 's/^Drawing with //; s/\.$//')
    # The first second is the level's start: not a battle frame.
    tail -n +62 "$log" >"$log.battle"
    local count shown_fps worked_fps median p95 max
    count=$(wc -l <"$log.battle")
    read -r shown_fps worked_fps < <(awk '{ t += $1; w += $1 - $2 } END { printf "%.1f %.1f\n", 1000 * NR / t, 1000 * NR / w }' "$log.battle")
    awk '{ print $1 - $2 }' "$log.battle" | sort -g >"$log.work"
    median=$(sed -n "$((count / 2 + 1))p" "$log.work")
    p95=$(sed -n "$((count * 95 / 100))p" "$log.work")
    max=$(tail -1 "$log.work")
    printf "  cores %-4s %s\n" "$cores" "$renderer"
    printf "    shown: %s fps | frame work: median %.2f ms, p95 %.2f ms, max %.2f ms: %s fps if unpaced\n" \
        "$shown_fps" "$median" "$p95" "$max" "$worked_fps"
}

echo "brinewall window benchmark: level 2:9 with every wave called in, 1280x720, $frames frames a run"
run 0
run 0,1
