# Virtual displays for the end-to-end tests that need a real window; sourced
# after lib.sh. A machine without Xvfb skips the test (status 77).
if ! command -v Xvfb >/dev/null; then
    echo "SKIP: no Xvfb (scripts/install-deps installs it)"
    exit 77
fi
display_servers=()
trap 'for pid in "${display_servers[@]}"; do kill "$pid" 2>/dev/null; done; rm -rf "$work"' EXIT

# start_display SIZE [XVFB-ARGS...]: starts a virtual display of SIZE (WxH)
# on a number the server picks itself and sets $display to it; false when
# none starts. It runs in this shell (not in a command substitution), so the
# exit trap knows the server and stops it.
start_display() {
    local size=$1 numberFile="$work/display.$RANDOM"
    shift
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$numberFile" >/dev/null 2>&1 &
    display_servers+=($!)
    for _ in $(seq 100); do
        display=$(head -1 "$numberFile" 2>/dev/null)
        [[ -n "$display" && -e /tmp/.X11-unix/X$display ]] && return 0
        sleep 0.05
    done
    display=""
    return 1
}
