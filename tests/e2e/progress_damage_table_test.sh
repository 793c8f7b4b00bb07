#!/usr/bin/env bash
# One damage at a time to the saved progress of a player with two won levels,
# to the store file, to its second copy or to both, then the level selection
# as the player sees it next: no single damage loses anything saved, the
# notice says what happened and names the bad file, the damaged file is kept
# aside as it was, and the game saves two sound copies again. With both
# damaged, what still reads is kept and nothing is invented.
source "$(dirname "$0")/lib.sh"

saved=$work/saved
profile "$saved" 2  # pack 0: one star, two stars, then the next level open
python3 - "$saved/progress.store" "$saved/progress.store.1" <<'PY' || fail "the profile's two copies differ"
import sys
sys.exit(open(sys.argv[1], 'rb').read() != open(sys.argv[2], 'rb').read())
PY
expected="[2, 3, 1, 0, 0, 0, 0, 0, 0, 0]"

# damage KIND FILE: changes FILE in place, one kind of damage.
damage() {
    python3 - "$1" "$2" <<'PY'
import sys
kind, path = sys.argv[1], sys.argv[2]
data = bytearray(open(path, 'rb').read())
lines = data.split(b'\n')
def at(share):
    return int(len(data) * share)
if kind.startswith('flip'):
    data[at(int(kind[4:]) / 100)] ^= 0x5A
elif kind.startswith('cut'):
    data = data[:at(int(kind[3:]) / 100)]
elif kind == 'lost-line':
    del lines[len(lines) // 2]
    data = b'\n'.join(lines)
elif kind == 'lost-header':
    data = b'\n'.join(lines[1:])
elif kind == 'lost-end':
    data = b'\n'.join(lines[:-2] + [b''])
elif kind == 'crlf':
    data = data.replace(b'\n', b'\r\n')
elif kind == 'garbage-line':
    lines.insert(len(lines) // 2, b'#*! not a line of ours')
    data = b'\n'.join(lines)
elif kind == 'empty':
    data = b''
elif kind == 'grown':
    data = data + b'x' * (5 * 1024 * 1024 - len(data))
open(path, 'wb').write(bytes(data))
PY
}

statuses() {  # the level selection's tile statuses of pack 0
    json "$1" '[t["status"] for t in tiles]'
}

kinds="flip10 flip30 flip50 flip70 flip90 cut10 cut50 cut90 lost-line lost-header lost-end crlf garbage-line empty grown"
for kind in $kinds; do
    for where in store copy both; do
        what="$kind to the $where"
        data=$work/data-$kind-$where
        cp -r "$saved" "$data"
        rm -f "$data/progress.lock"
        targets=()
        [[ $where != copy ]] && targets+=("$data/progress.store")
        [[ $where != store ]] && targets+=("$data/progress.store.1")
        for target in "${targets[@]}"; do
            damage "$kind" "$target"
            cp "$target" "$target.as-damaged"
        done
        run "$what" --scene levels --frames 3 --data-dir "$data" --dump-state "$work/state.json"
        notice=$(json "$work/state.json" 'progress_notice')
        if [[ $kind == crlf ]]; then
            expect_eq "$what: statuses" "$(statuses "$work/state.json")" "$expected"
            expect_eq "$what: a converted file reads as saved" "$notice" ""
            continue
        fi
        for target in "${targets[@]}"; do
            cmp -s "$target.as-damaged" "$target.damaged-1" || fail "$what: $(basename "$target") not kept aside as it was"
        done
        case $where in
            store) words="Your saved progress was damaged" ;;
            copy) words="(progress.store.1) was damaged" ;;
            both) words="Both copies of your saved progress" ;;
        esac
        [[ $kind == *cut10* && $where == both || $kind == empty && $where == both ]] && words="damaged"
        [[ "$notice" == *"$words"* ]] || fail "$what: the notice \"$notice\" does not say \"$words\""
        if [[ $where == both ]]; then
            # Nothing invented, and the first level never locked away.
            json "$work/state.json" \
                "all(0 <= s <= e for s, e in zip([t['status'] for t in tiles], $expected)) and tiles[0]['status'] >= 1" |
                grep -q True || fail "$what: statuses $(statuses "$work/state.json") beyond what was saved"
            continue
        fi
        expect_eq "$what: statuses" "$(statuses "$work/state.json")" "$expected"
        # Saved again, as two sound copies that agree.
        cmp -s "$data/progress.store" "$data/progress.store.1" || fail "$what: the two copies were not saved again"
        grep -q "^end " "$data/progress.store" || fail "$what: the store was not saved again"
    done
done
finish
