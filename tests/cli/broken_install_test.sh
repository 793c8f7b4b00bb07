#!/usr/bin/env bash
# A broken install: an "assets" folder without the pictures, or with only
# some of them. The game and the robot player both refuse it at once with a
# message naming what is missing, rather than running blind without end.
# Usage: broken_install_test.sh PATH/TO/brinewall PATH/TO/brinewall-bot PATH/TO/ASSETS
source "$(dirname "$0")/../support/checks.sh"
program=$1
bot=$2
assets=$3
limit=30  # seconds: far more than a refusal takes, far less than a blind game

# refused DESCRIPTION TEXT COMMAND...: status 2, TEXT said, within the limit.
refused() {
    local what=$1 text=$2
    shift 2
    timeout "$limit" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [[ $got -eq 2 ]] || fail "$what: exit status $got, expected 2"
    grep -q -- "$text" "$work/err" || { fail "$what: \"$text\" not said"; sed 's/^/    /' "$work/err" | head -3; }
}

install=$work/install/bin
mkdir -p "$install/assets"
cp "$program" "$bot" "$install/"
refused "the game with an empty assets folder" "no rect.png in" \
    "$install/brinewall" --headless --frames 5 --data-dir "$work/data"
refused "the robot with an empty assets folder" "no rect.png in" "$install/brinewall-bot" --level 0:0 --strategy idle

# Everything but one picture the robot needs to see the battle.
cp -r "$assets/." "$install/assets/"
rm "$install/assets/background_up.png"
refused "the robot with a picture missing" "background_up.png is missing" \
    "$install/brinewall-bot" --level 0:0 --strategy idle

finish
