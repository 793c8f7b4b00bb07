#!/usr/bin/env bash
# A headless level run of five game minutes (18000 frames) with a screenshot
# at the end, against the same run drawing every frame as a window does.
# Prints both wall times and their ratio. Pinned to one core when taskset is
# there, so that the figure means "on one core".
#
#   bench/headless_bench.sh BUILD-DIR
#   HEADLESS_FRAMES=N  frames of the run (default 18000)
#   DRAWN_FRAMES=N     frames of the run drawing every frame (default 1800: drawn
#                      in full it takes many minutes); its time is also scaled up
#                      to HEADLESS_FRAMES, and the ratio is taken per frame
set -euo pipefail
build=${1:-build/release}
program="$build/platform/desktop/brinewall"
frames=${HEADLESS_FRAMES:-18000}
drawn_frames=${DRAWN_FRAMES:-1800}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)

# Every wave called in as soon as the next-wave button is back.
for frame in $(seq 2 300 6000); do
    echo "$frame tap 1240 360"
done >"$work/waves.script"

# seconds FRAMES NAME [OPTIONS...]: wall time of one run.
seconds() {
    local count=$1 name=$2
    shift 2
    local start end
    start=$(date +%s.%N)
    "${pin[@]}" "$program" --headless --scene level:0:0 --seed 3 --script "$work/waves.script" \
        --data-dir "$work/$name" --frames "$count" --screenshot "$work/$name.png" "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

kept=$(seconds "$frames" kept)
drawn=$(seconds "$drawn_frames" drawn --draw-every-frame)
awk -v f="$frames" -v d="$drawn_frames" -v k="$kept" -v w="$drawn" 'BEGIN {
    perKept = k / f; perDrawn = w / d
    printf "headless run, %d frames (%.1f game minutes), one core:\n", f, f / 3600
    printf "  drawing the last frame only  %8.2f s  (%.3f ms a frame)\n", k, perKept * 1000
    printf "  drawing every frame          %8.2f s  for %d frames (%.3f ms a frame)", w, d, perDrawn * 1000
    if (d != f) printf "; %.0f s for %d", perDrawn * f, f
    printf "\n  every frame / last frame only: %.1fx\n", perDrawn / perKept
}'
