#!/usr/bin/env bash
# Start-up: wall time from launch to a level's first frame (level 2:9,
# headless, one frame), warm (files in the page cache) and cold (the
# program's pictures and the program itself dropped from the page cache
# first), on one core and on every core the process may use. Prints the
# median of several runs of each.
#
#   bench/startup_bench.sh BUILD-DIR
#   STARTUP_RUNS=N  runs of each kind (default 7)
set -euo pipefail
build=${1:-build/release}
program="$build/platform/desktop/brinewall"
runs=${STARTUP_RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
assets=$(cd "$build" && pwd)/assets

# Drops a file's pages from the cache (only this program's files, nothing else's).
forget() {
    find "$assets" "$program" -type f -print0 | xargs -0 -I{} dd if={} iflag=nocache count=0 status=none 2>/dev/null || true
}

# seconds COLD PIN...: the median wall time of the runs.
median_seconds() {
    local cold=$1
    shift
    for run in $(seq "$runs"); do
        [[ "$cold" == cold ]] && forget
        local start end
        start=$(date +%s.%N)
        "$@" "$program" --headless --scene level:2:9 --frames 1 --data-dir "$work/data$run" >/dev/null 2>&1
        end=$(date +%s.%N)
        awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f\n", b - a }'
    done | sort -g | sed -n "$((runs / 2 + 1))p"
}

echo "brinewall start-up to a level's first frame (level 2:9, headless), median of $runs runs:"
for kind in warm cold; do
    one=$(median_seconds "$kind" taskset -c 0)
    all=$(median_seconds "$kind" env)
    printf "  %s: %.3f s on one core, %.3f s on %d cores\n" "$kind" "$one" "$all" "$(nproc)"
done
