#!/usr/bin/env bash
# The committed SVGs beside the picture generators are what those generators
# write: run each into a folder of its own and compare, file by file, so that a
# drawing changed in one place and not the other is caught.
# Usage: generated_pictures_test.sh PYTHON3 PICTURES_FOLDER
set -euo pipefail

python=$1
pictures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

generators=(base_turret_art.py enemies/generator/make_all.py)
failed=0
for generator in "${generators[@]}"; do
    out="$work/$(basename "$generator" .py)"
    if ! PYTHONDONTWRITEBYTECODE=1 "$python" "$pictures/$generator" "$out" >"$work/log" 2>&1; then
        echo "FAIL: $generator did not run:"
        cat "$work/log"
        failed=1
        continue
    fi
    written=0
    while IFS= read -r -d '' file; do
        relative=${file#"$out"/}
        written=$((written + 1))
        if [[ ! -f "$pictures/$relative" ]]; then
            echo "FAIL: $generator writes $relative, which is not committed"
            failed=1
        elif ! cmp -s "$file" "$pictures/$relative"; then
            echo "FAIL: $relative differs from what $generator writes; run the generator and commit the result"
            failed=1
        fi
    done < <(find "$out" -type f -name '*.svg' -print0)
    if ((written == 0)); then
        echo "FAIL: $generator wrote no pictures"
        failed=1
    fi
    echo "$generator: $written pictures compared"
done
exit "$failed"
