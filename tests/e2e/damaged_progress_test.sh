#!/usr/bin/env bash
# Damaged saved progress: the game mends it from the copy kept beside it,
# keeps the damaged file aside, says so on the first screen and plays on;
# with both copies damaged it keeps what still reads. The level played is one that opens
# on no window of its own (the first two teach, over a dimmed field).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

data=$work/data
store=$data/progress.store
printf "2 tap $next_wave\n" >"$work/wave.script"
# The top of the screen, where the notice panel stands.
band="150 30 980 80"

source "$(dirname "$0")/menu_points.sh"
# A save is written only when something changed: the second game switches
# the sound off on the main menu, so it surely saves over the first.
printf '5 tap %s\n' "$sound_switch" >"$work/sound.script"
run "a first game" --scene level:0:4 --frames 5 --data-dir "$data"
run "a second game" --frames 10 --data-dir "$data" --script "$work/sound.script"
[[ -s "$store.1" ]] || fail "no copy was kept as progress.store.1"
run "an undamaged start" --scene level:0:4 --frames 31 --seed 3 --data-dir "$data" --screenshot-at 30 "$work/clean-%d.png"
clean=$(brightness "$work/clean-30.png" $band)

# One changed byte in the middle of the current file.
python3 - "$store" <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
data[len(data) // 2] ^= 0x04
open(path, 'wb').write(bytes(data))
PY
cp "$store" "$work/damaged.store"
run "a start on a damaged file" --scene level:0:4 --frames 620 --seed 3 --data-dir "$data" \
    --script "$work/wave.script" --screenshot-at 30,600 "$work/told-%d.png" --dump-state "$work/state.json"
grep -q "progress.store.damaged-1" "$work/err" || fail "the log does not say where the damaged file went"
cmp -s "$work/damaged.store" "$store.damaged-1" || fail "the damaged file was not kept as it was"
told=$(brightness "$work/told-30.png" $band)
[[ $told -lt $((clean * 7 / 10)) ]] || fail "no notice on the first screen (brightness $told, without one $clean)"
later=$(brightness "$work/told-600.png" $band)
[[ $later -gt $((clean * 9 / 10)) ]] || fail "the notice is still there after ten seconds ($later, clean $clean)"
expect_state "play goes on after the notice" "$work/state.json" 'waves_started == 1'

run "the next start" --scene level:0:4 --frames 30 --seed 3 --data-dir "$data" --screenshot "$work/next.png"
next=$(brightness "$work/next.png" $band)
[[ $next -gt $((clean * 9 / 10)) ]] || fail "the notice is shown again on a sound file ($next, clean $clean)"

# Both saves cut short: every entry line that still reads is kept.
for file in "$store" "$store.1"; do
    head -c $(($(stat -c %s "$file") * 2 / 3)) "$file" >"$work/cut" && mv "$work/cut" "$file"
done
run "a start with both saves damaged" --scene level:0:4 --frames 30 --seed 3 --data-dir "$data" \
    --screenshot "$work/salvaged.png"
grep -q "progress.store.1.damaged-1" "$work/err" || fail "the damaged copy was not kept aside"
salvaged=$(brightness "$work/salvaged.png" $band)
[[ $salvaged -lt $((clean * 7 / 10)) ]] || fail "no notice after salvage ($salvaged, clean $clean)"
grep -q "^:achievement3StarLevels " "$store" || fail "what was recovered was not saved again"

# The game's own first screen, the main menu, tells it the same way.
run "the main menu on a clean file" --frames 31 --seed 3 --data-dir "$work/menu-clean" \
    --screenshot-at 30 "$work/menu-clean-%d.png"
mkdir -p "$work/menu-damaged"
echo "garbage" >"$work/menu-damaged/progress.store"
run "the main menu on a damaged file" --frames 31 --seed 3 --data-dir "$work/menu-damaged" \
    --screenshot-at 30 "$work/menu-damaged-%d.png"
menu_clean=$(brightness "$work/menu-clean-30.png" $band)
menu_told=$(brightness "$work/menu-damaged-30.png" $band)
[[ $menu_told -lt $((menu_clean * 7 / 10)) ]] || fail "no notice on the main menu ($menu_told, clean $menu_clean)"
finish
