# Shared helpers of the end-to-end tests. Each test is a script
# tests/e2e/<name>_test.sh, run by CTest as
#   <name>_test.sh PATH/TO/brinewall PATH/TO/pngprobe PATH/TO/make_profile
# It drives the real program with --script taps only and checks what a player
# would see: --dump-state figures and screenshot pixels.
set -u
program=$1
pngprobe=$2
make_profile=${3:-}
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# run DESCRIPTION ARGS...: runs the program headless with ARGS; fails unless it exits 0.
# Progress goes to a folder of the test's own unless ARGS name one: one game
# runs per data folder, and tests run side by side.
run() {
    local what=$1
    shift
    if ! "$program" --headless --data-dir "$work/data" "$@" >"$work/out" 2>"$work/err"; then
        fail "$what: the program failed"
        sed 's/^/    /' "$work/err" | head -10
    fi
}

# mean_rgb FILE X Y W H: the mean colour of a rectangle of a screenshot ("R G B").
mean_rgb() {
    local file=$1
    shift
    "$pngprobe" "$file" mean "$@"
}

# brightness FILE X Y W H: the mean of the three channels of a rectangle.
brightness() {
    local rgb
    rgb=$(mean_rgb "$@") || return 1
    set -- $rgb
    echo $(((${1} + ${2} + ${3}) / 3))
}

# profile DATA_DIR WON [PACK [METEORS MINES REPAIRS]]: a profile with the first
# WON campaign levels won (stars cycling one, two, three), PACK as the pack
# last played and, when given, those super-weapon stocks.
profile() {
    if [[ -z "$make_profile" ]] || ! "$make_profile" "$@" >"$work/profile.out" 2>&1; then
        fail "cannot write the profile $*"
        sed 's/^/    /' "$work/profile.out" 2>/dev/null | head -5
    fi
}
