#!/usr/bin/env bash
# The host's dialogs and screens, drawn by the game over the scene: the exit
# question on the main menu, the reset question on the level selection and
# the sale question in a level, answered by a tap on each button, by the back
# key, by Enter, by --dialog-answer and by a script's answer line; the
# leaderboard and the achievements list, closed by their buttons and the back
# key; the notice of a new achievement. Frames go on behind a dialog, the
# battle stays paused behind one, and nothing behind it hears the player.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_frame.sh"
source "$(dirname "$0")/menu_points.sh"
source "$(dirname "$0")/battle_points.sh"

# button_at FILE LABEL: the scene point of the button of the screen on top.
button_at() {
    python3 -c 'import json, sys
screen = json.load(open(sys.argv[1]))["host_screen"]
print(*next((b["x"], b["y"]) for b in screen["buttons"] if b["label"] == sys.argv[2]))' "$1" "$2"
}
screen_is() { expect_state "$1" "$2" "host_screen is not None and host_screen[\"kind\"] == \"$3\""; }
no_screen() { expect_state "$1" "$2" 'host_screen is None'; }

# ---- the exit question on the main menu ----------------------------------------------------
printf '3 back\n' >"$work/ask.script"
run "asked" --frames 40 --data-dir "$work/m" --script "$work/ask.script" --dump-state "$work/asked.json"
screen_is "the back key asks before the game closes" "$work/asked.json" dialog
expect_state "the question and its two answers" "$work/asked.json" \
    'host_screen["title"] == "Exit" and "vote for the game" in host_screen["lines"][0] and [b["label"] for b in host_screen["buttons"]] == ["Ok, don'"'"'t ask me again", "No, thanks"]'
expect_state "the game runs on while it waits" "$work/asked.json" 'scene == "menu" and frame == 40'
expect_state "its buttons are centred on the scene" "$work/asked.json" \
    'abs(host_screen["buttons"][0]["x"] + host_screen["buttons"][1]["x"] - 1280) <= 2'
accept=$(button_at "$work/asked.json" "Ok, don't ask me again")
decline=$(button_at "$work/asked.json" "No, thanks")

# Declining (a tap, or the back key) closes the game; a tap on the dialog's
# panel, away from its buttons, answers nothing.
for way in "20 tap $decline" "20 back"; do
    printf "3 back\n10 tap $dialog_panel\n%s\n" "$way" >"$work/decline.script"
    run "declined: $way" --frames 120 --data-dir "$work/m" --script "$work/decline.script" \
        --dump-state "$work/declined.json"
    expect_state "declining closes the game at once ($way)" "$work/declined.json" 'frame <= 22'
    grep -q 'Dialog 2 .*answered 0 ("No, thanks") by the player' "$work/err" ||
        fail "the player's answer is logged ($way)"
done

# Accepting, by a tap or by Enter, keeps the menu; from then on the back key closes at once.
for way in "20 tap $accept" "20 key return"; do
    rm -rf "$work/rated"
    printf '3 back\n%s\n' "$way" >"$work/accept.script"
    run "accepted: $way" --frames 40 --data-dir "$work/rated" --script "$work/accept.script" \
        --dump-state "$work/accepted.json"
    expect_state "accepting keeps the menu ($way)" "$work/accepted.json" 'scene == "menu" and frame == 40'
    grep -q 'rate_me_pressed' "$work/rated/events.log" || fail "the rating is logged ($way)"
done
run "later" --frames 40 --data-dir "$work/rated" --script "$work/ask.script" --dump-state "$work/later.json"
expect_state "a rated game closes on the back key without asking" "$work/later.json" 'frame < 10'

# --dialog-answer answers as the dialog opens: nothing is drawn.
run "answered by the option" --frames 40 --dialog-answer no --data-dir "$work/m" --script "$work/ask.script" \
    --dump-state "$work/option.json"
expect_state "no closes the game" "$work/option.json" 'frame < 10'

# ---- the leaderboard and the achievements list --------------------------------------------
leaderboard="72 72"
achievements="180 72"
printf '3 tap %s\n' "$leaderboard" >"$work/board.script"
run "leaderboard" --frames 8 --data-dir "$work/m" --script "$work/board.script" --dump-state "$work/board.json" \
    --screenshot-at 2,7 "$work/board-%d.png"
screen_is "the leaderboard" "$work/board.json" leaderboard
expect_state "it tells the best score, none yet" "$work/board.json" '"No score yet" in host_screen["lines"][0]'
close=$(button_at "$work/board.json" Close)
for way in "10 tap $close" "10 back"; do
    printf '3 tap %s\n%s\n' "$leaderboard" "$way" >"$work/board-close.script"
    run "leaderboard closed: $way" --frames 30 --data-dir "$work/m" --script "$work/board-close.script" \
        --dump-state "$work/board-closed.json"
    no_screen "the leaderboard closes ($way)" "$work/board-closed.json"
    expect_state "the menu behind heard nothing ($way)" "$work/board-closed.json" 'scene == "menu" and frame == 30'
done

printf '3 tap %s\n' "$achievements" >"$work/list.script"
run "achievements" --frames 8 --data-dir "$work/m" --script "$work/list.script" --dump-state "$work/list.json" \
    --screenshot-at 2,7 "$work/list-%d.png"
screen_is "the achievements list" "$work/list.json" achievements
expect_state "its first page: a summary and ten achievements, all locked" "$work/list.json" \
    'host_screen["lines"][0] == "0 of 50 achievements won - page 1 of 5" and len(host_screen["lines"]) == 11 and host_screen["lines"][1] == "First Catch - Destroy your first pirate ship. (locked)"'
next_page=$(button_at "$work/list.json" Next)
printf '3 tap %s\n10 tap %s\n' "$achievements" "$next_page" >"$work/list-next.script"
run "next page" --frames 15 --data-dir "$work/m" --script "$work/list-next.script" --dump-state "$work/list2.json"
expect_state "Next turns the page" "$work/list2.json" \
    '"page 2 of 5" in host_screen["lines"][0] and [b["label"] for b in host_screen["buttons"]] == ["Previous", "Next", "Close"]'
printf '3 tap %s\n10 tap %s\n20 back\n' "$achievements" "$next_page" >"$work/list-back.script"
run "list closed" --frames 30 --data-dir "$work/m" --script "$work/list-back.script" --dump-state "$work/list-closed.json"
no_screen "the back key closes the list" "$work/list-closed.json"

# Half-transparent black over the menu, the window in the middle: 704 x 344
# pixels for the leaderboard (800 x 320 points under a 70-point header, at
# 0.55 x 1280 / 800), 1051 x 587 for the list (1200 x 600 under the header,
# at 0.9 x 720 / 740: a share of the width would make it too tall).
# The panel is as dark as the dimmed menu: its edges are found by the
# header's corners and top just inside them, and by the menu, unchanged but
# for the dimming, just outside.
expect_screen_frame() {
    local what=$1 shot=$2 reference=$3 left=$4 top=$5 right=$6 bottom=$7
    local s=$frame_strip g=$frame_gap w=$((right - left)) h=$((bottom - top)) factor change
    factor=$(python3 -c 'import sys; print(float(sys.argv[1]) / max(1.0, float(sys.argv[2])))' \
        "$(brightness "$shot" 4 $((top + h / 2)) 12 12)" "$(brightness "$reference" 4 $((top + h / 2)) 12 12)")
    for strip in "$((left + g)) $((top + g)) $s $s" "$((right - g - s)) $((top + g)) $s $s" \
        "$((left + w / 4)) $((top + g)) $((w / 2)) $s"; do
        change=$(_frame_change "$shot" "$reference" "$factor" $strip)
        ((change >= 12)) || fail "$what: nothing of the header just inside its edge at $strip (change $change)"
    done
    for strip in "$((left - g - s)) $((top + h / 4)) $s $((h / 2))" "$((right + g)) $((top + h / 4)) $s $((h / 2))" \
        "$((left + w / 4)) $((top - g - s)) $((w / 2)) $s" "$((left + w / 4)) $((bottom + g)) $((w / 2)) $s"; do
        change=$(_frame_change "$shot" "$reference" "$factor" $strip)
        ((change <= 6)) || fail "$what: the window reaches past its edge at $strip (change $change)"
    done
}
expect_screen_frame "the leaderboard" "$work/board-7.png" "$work/board-2.png" 288 188 992 532
expect_screen_frame "the achievements list" "$work/list-7.png" "$work/list-2.png" 115 67 1165 653

# ---- the reset question on the level selection --------------------------------------------
profile "$work/r" 13 1
printf '3 tap %s\n6 tap %s\n9 tap %s\n' "$play" "$campaign" "$reset" >"$work/reset.script"
run "reset asked" --frames 14 --data-dir "$work/r" --script "$work/reset.script" --dump-state "$work/reset.json"
screen_is "Reset asks first" "$work/reset.json" dialog
expect_state "a question without a title of its own is headed by the game's name" "$work/reset.json" \
    'host_screen["title"] == "Brinewall" and host_screen["lines"] == ["Are you sure you want to reset your progress?"]'
expect_state "nothing is reset meanwhile" "$work/reset.json" 'scene == "levels" and pack == 1'
yes=$(button_at "$work/reset.json" Yes)
no=$(button_at "$work/reset.json" No)
cp -r "$work/r" "$work/r2"
{ cat "$work/reset.script"; printf '20 tap %s\n' "$no"; } >"$work/reset-no.script"
run "reset, no" --frames 30 --data-dir "$work/r" --script "$work/reset-no.script" --dump-state "$work/kept.json"
expect_state "No keeps the progress" "$work/kept.json" 'host_screen is None and pack == 1 and tiles[0]["status"] == 3'
{ cat "$work/reset.script"; printf '20 back\n'; } >"$work/reset-back.script"
run "reset, back" --frames 30 --data-dir "$work/r" --script "$work/reset-back.script" --dump-state "$work/back.json"
expect_state "the back key answers no and goes no further back" "$work/back.json" \
    'host_screen is None and scene == "levels" and pack == 1'
{ cat "$work/reset.script"; printf '20 tap %s\n' "$yes"; } >"$work/reset-yes.script"
run "reset, yes" --frames 30 --data-dir "$work/r2" --script "$work/reset-yes.script" --dump-state "$work/wiped.json"
expect_state "Yes resets" "$work/wiped.json" 'host_screen is None and pack == 0 and tiles[0]["status"] == 1'

# ---- the sale question in a level --------------------------------------------------------
# Level 2 of the second pack: the first wave sent, then the plasma of slot 2
# and its sell button.
level=(--scene level:1:1 --seed 7)
printf "5 tap $next_wave\n200 tap $slot_2_1_1\n210 tap $sheet_sell\n" >"$work/sell.script"
run "sale asked" "${level[@]}" --frames 215 --data-dir "$work/s1" --script "$work/sell.script" \
    --dump-state "$work/sale.json" --screenshot-at 208,214 "$work/sale-%d.png"
run "sale waiting" "${level[@]}" --frames 400 --data-dir "$work/s2" --script "$work/sell.script" \
    --dump-state "$work/waiting.json"
screen_is "the sell button asks" "$work/sale.json" dialog
expect_state "the sale question" "$work/sale.json" \
    'host_screen["title"] == "Selling turret" and [b["label"] for b in host_screen["buttons"]] == ["Yes", "No"]'
expect_state "the turret's sheet stays open under it" "$work/sale.json" 'window == 0 and len(enemies) > 0'
expect_eq "the battle stands still behind it" "$(json "$work/waiting.json" 'enemies')" "$(json "$work/sale.json" 'enemies')"
expect_state "still asking 190 frames later" "$work/waiting.json" 'host_screen["kind"] == "dialog"'
# 704 x 344 pixels, centred: the dialog's frame over the dimmed sheet.
expect_window_frame "the sale dialog" "$work/sale-214.png" "$work/sale-208.png" 288 188 992 532
yes=$(button_at "$work/sale.json" Yes)
no=$(button_at "$work/sale.json" No)
gold=$(json "$work/sale.json" gold)

on_slot='sorted(t["slot"] for t in turrets)'
sale() { # DESCRIPTION DATA EXTRA-SCRIPT-LINES [OPTIONS...]: the sale, then more lines, dumped at 400
    local what=$1 data=$2 lines=$3
    shift 3
    { cat "$work/sell.script"; printf '%b' "$lines"; } | sort -n >"$work/$data.script"
    run "$what" "${level[@]}" --frames 400 --data-dir "$work/$data" --script "$work/$data.script" \
        --dump-state "$work/$data.json" "$@"
}
sale "tapped yes" yes "250 tap $yes\n" --record "$work/yes.rec"
expect_state "Yes sells the plasma and closes its sheet" "$work/yes.json" \
    "2 not in $on_slot and window is None and host_screen is None and gold > $gold"
expect_state "the battle goes on after the answer" "$work/yes.json" "enemies != $(json "$work/sale.json" 'enemies')"
grep -q '^250 answer yes$' "$work/yes.rec" || fail "the tap's answer is recorded on its frame"
sale "tapped no" no "250 tap $no\n"
sale "back key" back "250 back\n" --record "$work/back.rec"
grep -q '^250 answer no$' "$work/back.rec" || fail "the back key's answer is recorded on its frame"
for answer in no back; do
    expect_state "$answer keeps the plasma and its sheet" "$work/$answer.json" \
        "2 in $on_slot and window == 0 and host_screen is None and gold == $gold"
done
# The sheet's own sell button lies under the dialog: a tap there asks nothing more.
sale "sell tapped again" again "230 tap $sheet_sell\n"
grep -q 'not opened' "$work/err" && fail "a second question was asked for"
expect_state "the question still waits" "$work/again.json" 'host_screen["kind"] == "dialog" and 2 in '"$on_slot"
sale "answer line" line "300 answer yes\n"
expect_state "a script's answer line answers the dialog on the screen" "$work/line.json" \
    "2 not in $on_slot and host_screen is None"
sale "option" option "" --dialog-answer yes
expect_state "--dialog-answer answers at once" "$work/option.json" "2 not in $on_slot and host_screen is None"

# The recordings replay to their hashes: the tapped yes with or without the
# option, the back key's no.
for replay in "yes" "yes --dialog-answer no" "back"; do
    set -- $replay
    recording=$1
    shift
    run "replayed: $replay" --data-dir "$work/replay" --script "$work/$recording.rec" "$@" \
        --dump-state "$work/replay.json"
    rm -rf "$work/replay"
    expect_eq "the replay of $replay ends on the played game's hash" "$(json "$work/replay.json" hash)" \
        "$(json "$work/$recording.json" hash)"
    expect_eq "and with its turrets ($replay)" "$(json "$work/replay.json" "$on_slot")" \
        "$(json "$work/$recording.json" "$on_slot")"
done

# ---- the notice of a new achievement -------------------------------------------------------
# The first level: a laser on the last slot, the first wave sent; its first
# kill, between frames 440 and 460, wins "First Catch" and "First Light".
printf "0 back\n5 tap $last_slot_0_0\n10 tap $shop_laser\n20 tap $next_wave\n" >"$work/kill.script"
first=(--scene level:0:0 --seed 3 --script "$work/kill.script")
run "first kill" "${first[@]}" --frames 482 --data-dir "$work/k" --screenshot "$work/notice.png" \
    --dump-state "$work/notice.json"
expect_state "the first notice shows, the second waits" "$work/notice.json" \
    'enemies_killed == 1 and toast == "First Catch" and toasts_waiting == 1 and host_screen is None'
expect_state "the battle runs under it" "$work/notice.json" 'not paused'
run "second notice" "${first[@]}" --frames 720 --data-dir "$work/k2" --dump-state "$work/notice2.json"
expect_state "then the second" "$work/notice2.json" 'toast == "First Light" and toasts_waiting == 0'
run "notices gone" "${first[@]}" --frames 950 --data-dir "$work/k3" --dump-state "$work/gone.json"
expect_state "and both are gone" "$work/gone.json" 'toast is None and toasts_waiting == 0'
# Played again with both achievements won: the same battle without a notice.
run "won before" "${first[@]}" --frames 482 --data-dir "$work/k" --screenshot "$work/no-notice.png"
band="420 10 440 44"  # inside the notice, at the top of the scene
field="420 200 440 44"
# The notice's dark strip over the sea's light.
[[ $(brightness "$work/notice.png" $band) -lt $(($(brightness "$work/no-notice.png" $band) - 30)) ]] ||
    fail "the notice is drawn at the top of the scene"
expect_eq "the field below is the same" "$(mean_rgb "$work/notice.png" $field)" "$(mean_rgb "$work/no-notice.png" $field)"
finish
