# What every shell test needs, whatever it drives: a work folder of its own,
# taken away when the test ends, and failures counted rather than stopping at
# the first, so one run shows everything that is wrong. Sourced by
# tests/e2e/lib.sh and the tests in tests/cli; a test that needs more on exit
# sets its own trap after sourcing this and removes "$work" itself.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect_eq DESCRIPTION GOT EXPECTED
expect_eq() {
    [[ "$2" == "$3" ]] || fail "$1: got \"$2\", expected \"$3\""
}

finish() {
    exit $((failures > 0))
}
