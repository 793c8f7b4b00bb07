# Checks, by pixels, that a window is drawn where and as large as it should
# be; sourced after lib.sh by the window tests.
#
# expect_window_frame DESCRIPTION SHOT REFERENCE LEFT TOP RIGHT BOTTOM
#   SHOT shows the window open, REFERENCE the same field just before it
#   opened (the battle stands still while a window is open). LEFT TOP RIGHT
#   BOTTOM is the window's rectangle in pixels, y counted from the top. Strips
#   just inside each edge must have changed, strips just outside must have
#   changed no more than a patch of field far from the window (the dimming
#   behind a window darkens the whole field evenly). FRAME_DEBUG=1 prints
#   the changes measured.
frame_strip=8   # thickness of a strip, pixels
frame_gap=5     # between a strip and the edge it watches

# The colour change of a rectangle from REFERENCE to SHOT once SHOT is
# brought back by the field's darkening FACTOR: the largest channel difference.
_frame_change() {
    local shot=$1 reference=$2 factor=$3
    shift 3
    local a b
    a=$(mean_rgb "$shot" "$@") || return 1
    b=$(mean_rgb "$reference" "$@") || return 1
    python3 -c 'import sys
a = [float(v) for v in sys.argv[1].split()]; b = [float(v) for v in sys.argv[2].split()]; f = float(sys.argv[3])
print(round(max(abs(x - y * f) for x, y in zip(a, b))))' "$a" "$b" "$factor"
}

expect_window_frame() {
    local what=$1 shot=$2 reference=$3 left=$4 top=$5 right=$6 bottom=$7
    local s=$frame_strip g=$frame_gap
    local w=$((right - left)) h=$((bottom - top))
    # How much darker the field far from the window became (1 when not at all).
    local far_shot far_reference factor
    far_shot=$(brightness "$shot" 4 $((top + h / 2)) 12 12)
    far_reference=$(brightness "$reference" 4 $((top + h / 2)) 12 12)
    factor=$(python3 -c 'import sys; print(float(sys.argv[1]) / max(1.0, float(sys.argv[2])))' "$far_shot" "$far_reference")
    # Each edge: a strip along its middle half, inside then outside.
    local edges=(
        "left $((left + g)) $((top + h / 4)) $s $((h / 2)) $((left - g - s)) $((top + h / 4)) $s $((h / 2))"
        "right $((right - g - s)) $((top + h / 4)) $s $((h / 2)) $((right + g)) $((top + h / 4)) $s $((h / 2))"
        "top $((left + w / 4)) $((top + g)) $((w / 2)) $s $((left + w / 4)) $((top - g - s)) $((w / 2)) $s"
        "bottom $((left + w / 4)) $((bottom - g - s)) $((w / 2)) $s $((left + w / 4)) $((bottom + g)) $((w / 2)) $s"
    )
    local edge name inside outside
    for edge in "${edges[@]}"; do
        set -- $edge
        name=$1
        inside=$(_frame_change "$shot" "$reference" "$factor" "$2" "$3" "$4" "$5")
        outside=$(_frame_change "$shot" "$reference" "$factor" "$6" "$7" "$8" "$9")
        [[ -n "${FRAME_DEBUG:-}" ]] && echo "$name edge: inside $inside, outside $outside"
        ((inside >= 12)) || fail "$what: nothing of the window just inside its $name edge (change $inside)"
        ((outside <= 6)) || fail "$what: the window reaches past its $name edge (change $outside)"
    done
}
