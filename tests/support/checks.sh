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

# json FILE EXPRESSION: prints a value of a dumped state, e.g. json state.json 'gold'
# or json state.json 'turrets[0]["level"]'.
json() {
    python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2], {}, d))' "$1" "$2"
}

# expect_state DESCRIPTION FILE PYTHON-CONDITION-ON-THE-STATE
expect_state() {
    local what=$1 file=$2 condition=$3
    if [[ "$(json "$file" "$condition")" != "True" ]]; then
        fail "$what: $condition does not hold in $(basename "$file")"
        head -c 600 "$file" | sed 's/^/    /'
        echo
    fi
}

finish() {
    exit $((failures > 0))
}
