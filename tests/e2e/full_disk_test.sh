#!/usr/bin/env bash
# The data folder on a full disk (a small tmpfs of the test's own): a level
# won there cannot be saved. The player is told over the victory window the
# moment the save fails, in words, nothing already on disk is harmed, and
# once there is space again the next save goes through.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/battle_points.sh"

disk=$work/disk
mkdir -p "$disk"
if ! mount -t tmpfs -o size=256k tmpfs "$disk" 2>"$work/mount.err"; then
    echo "SKIP: no small disk to fill here (mount: $(head -1 "$work/mount.err"))"
    exit 77
fi
trap 'umount "$disk" 2>/dev/null; rm -rf "$work"' EXIT
data=$disk/data

# The win of victory_restart_test: a laser on the last slot and a meteor
# strike into every wave.
won_at=2356
{
    printf '0 back\n779 back\n'
    printf "5 tap $last_slot_0_0\n10 tap $shop_laser\n"
    for frame in $(seq 20 300 2400); do
        printf "%d tap $next_wave\n%d tap $meteor_strike\n" "$frame" $((frame + 150))
    done
} | sort -s -n -k1,1 >"$work/win.script"
profile "$data" 0 0 40 0 0
rm -f "$data/progress.lock"
cp "$data/progress.store" "$work/store.before"
cp "$data/progress.store.1" "$work/copy.before"

# Every block taken: a new file can be made, but nothing written into it.
dd if=/dev/zero of="$disk/filler" bs=4k >/dev/null 2>&1
told_at=$((won_at + 240))  # the notice lasts eight seconds
run "the win on a full disk" --scene level:0:0 --frames $((told_at + 1)) --seed 3 --data-dir "$data" \
    --script "$work/win.script" --screenshot-at "$told_at" "$work/full-%d.png" --dump-state "$work/full.json"
expect_state "the level is won" "$work/full.json" 'won and window == 5'
expect_state "the victory says the win was not saved" "$work/full.json" \
    '"Your win could not be saved: the disk is full." in progress_notice'
grep -q "No space left on device" "$work/err" || fail "the log does not say why the save failed"
cmp -s "$work/store.before" "$data/progress.store" || fail "the store on disk was changed"
cmp -s "$work/copy.before" "$data/progress.store.1" || fail "its copy on disk was changed"
ls "$data" | grep -q tmp && fail "a half-written file was left: $(ls "$data")"

# The same win with space again: saved, both copies.
rm "$disk/filler"
run "the win with space again" --scene level:0:0 --frames $((told_at + 1)) --seed 3 --data-dir "$data" \
    --script "$work/win.script" --screenshot-at "$told_at" "$work/space-%d.png" --dump-state "$work/space.json"
expect_state "the level is won" "$work/space.json" 'won and window == 5'
expect_state "nothing to tell" "$work/space.json" 'progress_notice == ""'
cmp -s "$data/progress.store" "$data/progress.store.1" || fail "the two copies differ after the save"
run "the level selection" --scene levels --frames 3 --data-dir "$data" --dump-state "$work/levels.json"
expect_state "the win is kept" "$work/levels.json" 'tiles[0]["status"] >= 2 and tiles[1]["status"] == 1'

# The notice stands over the victory window's top, where nothing is without it.
band="150 30 980 80"
told=$(brightness "$work/full-$told_at.png" $band)
quiet=$(brightness "$work/space-$told_at.png" $band)
[[ $told -ne $quiet ]] || fail "no notice over the victory window (band brightness $told, without one $quiet)"
finish
