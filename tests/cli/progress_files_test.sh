#!/usr/bin/env bash
# The program with files and folders a player's system can put in its way:
# special files where the saved progress or a script should be, a folder the
# game cannot write, a second game on the same folder, output paths that
# cannot be written. Usage: progress_files_test.sh PATH/TO/brinewall
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../e2e/menu_points.sh"
program=$1
chmod 755 "$work"
holder=
trap '[[ -n "$holder" ]] && kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
limit=60  # seconds; a start that blocks on a special file would hang here

# expect DESCRIPTION STATUS ARGS...: runs the program headless.
expect() {
    local what=$1 status=$2
    shift 2
    timeout "$limit" "$program" --headless "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [[ $got -ne $status ]]; then
        fail "$what: exit status $got, expected $status"
        sed 's/^/    /' "$work/err" | head -5
    fi
}

expect_text() {  # description, text
    grep -q -- "$2" "$work/err" || { fail "$1: \"$2\" not said"; sed 's/^/    /' "$work/err" | head -5; }
}

one_line() {  # description: the refusal is a single line
    local lines
    lines=$(grep -c . "$work/err")
    [[ $lines -eq 1 ]] || { fail "$1: $lines lines instead of one"; sed 's/^/    /' "$work/err" | head -5; }
}

# ---- special files in place of the saved progress: left alone, play goes on
make_special() {  # KIND PATH
    case $1 in
        pipe) mkfifo "$2" ;;
        endless) ln -s /dev/zero "$2" ;;
        folder) mkdir -p "$2/inside" ;;
    esac
}
for kind in pipe endless folder; do
    data=$work/data-$kind-store
    mkdir -p "$data"
    make_special "$kind" "$data/progress.store"
    before=$(stat -c %F "$data/progress.store")
    expect "a $kind as progress.store" 0 --scene level:0:0 --frames 5 --data-dir "$data"
    expect_text "a $kind as progress.store" "left as it is"
    [[ "$(stat -c %F "$data/progress.store")" == "$before" ]] || fail "a $kind as progress.store was replaced"
    ls "$data" | grep -q damaged && fail "a $kind as progress.store was moved aside"

    # In place of the second copy it stops nothing: it is kept aside whole,
    # and saving goes on with a new copy.
    data=$work/data-$kind-copy
    mkdir -p "$data"
    expect "a first game before a $kind as the copy" 0 --scene level:0:0 --frames 5 --data-dir "$data"
    rm -rf "$data/progress.store.1"
    make_special "$kind" "$data/progress.store.1"
    before=$(stat -c %F "$data/progress.store.1")
    expect "a $kind as progress.store.1" 0 --scene level:0:0 --frames 5 --data-dir "$data"
    expect_text "a $kind as progress.store.1" "progress.store.1 .*kept as .*progress.store.1.damaged-1"
    [[ "$(stat -c %F "$data/progress.store.1.damaged-1" 2>/dev/null)" == "$before" ]] ||
        fail "a $kind as progress.store.1 was not kept aside whole"
    [[ -f "$data/progress.store.1" && ! -L "$data/progress.store.1" ]] || fail "no new copy after a $kind as the copy"
    cmp -s "$data/progress.store" "$data/progress.store.1" || fail "the new copy after a $kind differs from the store"
done

# A store no one but its owner may read, for a player who is not its owner.
# The build folder may be private (mktemp -d makes it 700): that player runs
# a copy of the program and its assets put where anyone may read them.
if [[ $(id -u) -eq 0 ]] && command -v setpriv >/dev/null; then
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    as_player=()
fi
player_program=$program
if [[ ${#as_player[@]} -gt 0 ]]; then
    shared=$work/shared/bin
    mkdir -p "$shared"
    cp "$program" "$shared/"
    assets=$(dirname "$program")
    while [[ ! -f "$assets/assets/rect.png" && "$assets" != / ]]; do assets=$(dirname "$assets"); done
    cp -r "$assets/assets" "$shared/assets"
    chmod -R a+rX "$work/shared"
    player_program=$shared/$(basename "$program")
fi
if [[ $(id -u) -ne 0 || ${#as_player[@]} -gt 0 ]]; then
    data=$work/data-unreadable
    mkdir -p "$data"
    printf 'brinewall-store 1\nend 0 00000000\n' >"$data/progress.store"
    chmod 000 "$data/progress.store"
    [[ ${#as_player[@]} -gt 0 ]] && chown 65534:65534 "$data" && chown 0:0 "$data/progress.store"
    timeout "$limit" "${as_player[@]}" "$player_program" --headless --scene level:0:0 --frames 5 --data-dir "$data" \
        >"$work/out" 2>"$work/err" || fail "an unreadable store stopped the game"
    expect_text "an unreadable store" "Permission denied"
    [[ -e "$data/progress.store" && ! -e "$data/progress.store.damaged-1" ]] || fail "an unreadable store was moved"
    chmod 644 "$data/progress.store"
    grep -q "^end 0" "$data/progress.store" || fail "an unreadable store was overwritten"

    # A read-only data folder given on the command line refuses to start.
    data=$work/data-read-only
    mkdir -p "$data"
    chmod 555 "$data"
    [[ ${#as_player[@]} -gt 0 ]] && chown 65534:65534 "$data"
    timeout "$limit" "${as_player[@]}" "$player_program" --headless --frames 5 --data-dir "$data" \
        >"$work/out" 2>"$work/err"
    [[ $? -eq 2 ]] || fail "a read-only --data-dir: not status 2"
    expect_text "a read-only --data-dir" "cannot hold saved progress: it cannot be written"
    one_line "a read-only --data-dir"

    # A folder of the player's with a lock file another user left there: the
    # message names the lock file, not the folder.
    if [[ ${#as_player[@]} -gt 0 ]]; then
        data=$work/data-foreign-lock
        mkdir -p "$data"
        chown 65534:65534 "$data"
        touch "$data/progress.lock"
        chmod 600 "$data/progress.lock"
        timeout "$limit" "${as_player[@]}" "$player_program" --headless --frames 5 --data-dir "$data" \
            >"$work/out" 2>"$work/err"
        [[ $? -eq 2 ]] || fail "a foreign lock file: not status 2"
        expect_text "a foreign lock file" "has a lock file progress.lock that cannot be opened (Permission denied)"
        grep -q "cannot be written" "$work/err" && fail "a foreign lock file is blamed on the folder"
        one_line "a foreign lock file"
    fi
fi

# ---- a progress.store that is a link (to a synced folder, say) is followed:
# saves replace the file it leads to, the link stays, the copy stays beside it
data=$work/data-link
elsewhere=$work/elsewhere
mkdir -p "$data" "$elsewhere"
expect "a first game for the linked store" 0 --scene level:0:0 --frames 5 --data-dir "$work/data-first"
cp "$work/data-first/progress.store" "$elsewhere/real.store"
ln -s "$elsewhere/real.store" "$data/progress.store"
before=$(cat "$elsewhere/real.store")
printf "5 tap $sound_switch\n" >"$work/sound.script"
expect "a game on a linked store" 0 --frames 10 --data-dir "$data" --script "$work/sound.script"
[[ -L "$data/progress.store" ]] || fail "the linked store was replaced by a file"
[[ "$(cat "$elsewhere/real.store")" != "$before" ]] || fail "the file the link leads to was not saved"
cmp -s "$elsewhere/real.store" "$data/progress.store.1" || fail "no copy of the linked store beside the link"
ls "$data" | grep -q damaged && fail "the linked store was taken for damage"

# ---- a data folder that is a file
echo "not a folder" >"$work/a-file"
expect "a file as --data-dir" 2 --frames 5 --data-dir "$work/a-file"
expect_text "a file as --data-dir" "cannot hold saved progress: it is not a folder"
one_line "a file as --data-dir"

# ---- a second game on the same folder
data=$work/data-shared
mkdir -p "$data"
timeout "$limit" "$program" --headless --scene level:0:0 --frames 30000000 --data-dir "$data" \
    >/dev/null 2>&1 &
holder=$!
# Wait until the first game holds the lock file open (probing with flock here
# would itself hold the lock for a moment and could turn the first game away).
game=
for _ in $(seq 100); do
    game=$(pgrep -P "$holder" | head -1)
    [[ -n "$game" ]] && ls -l "/proc/$game/fd" 2>/dev/null | grep -q "progress.lock" && break
    sleep 0.1
done
sleep 0.2
# Headless frames run as fast as the machine goes, so the first game would soon
# be over: held still, it keeps its folder for as long as the test needs.
kill -STOP "$game"
expect "a second game on the same folder" 2 --frames 5 --data-dir "$data"
expect_text "a second game on the same folder" "already running with the data folder $data"
one_line "a second game on the same folder"
kill "$game"
kill -CONT "$game"
wait "$holder" 2>/dev/null
holder=
expect "the folder once the first game has quit" 0 --frames 5 --data-dir "$data"

# ---- special files as the script
mkfifo "$work/pipe.script"
ln -s /dev/zero "$work/endless.script"
mkdir "$work/folder.script"
for script in pipe endless folder; do
    expect "a $script as --script" 2 --frames 5 --data-dir "$work/data" --script "$work/$script.script"
    expect_text "a $script as --script" "the script $work/$script.script is"
    one_line "a $script as --script"
done

# ---- output paths that cannot be written are refused before the run
for option in --screenshot --dump-state; do
    for path in "$work/no-such-folder/out" "$work/folder.script"; do
        SECONDS=0
        expect "$option $path" 2 --frames 100000 --data-dir "$work/data" "$option" "$path"
        expect_text "$option $path" "$option $path"
        one_line "$option $path"
        [[ $SECONDS -lt 20 ]] || fail "$option $path was found only after the run"
    done
done
[[ ! -e "$work/no-such-folder" ]] || fail "a refused output path left something behind"

finish
