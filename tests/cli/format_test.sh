#!/usr/bin/env bash
# Every C++ file of the project is laid out as .clang-format says, so a
# change never mixes layout with substance. Fix with: clang-format -i FILE
#   format_test.sh SOURCE-ROOT CLANG-FORMAT
set -u
root=$1
clang_format=$2
cd "$root" || exit 1
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git checkout: the files to check are the tracked ones"
    exit 77
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! "$clang_format" --dry-run --Werror "${files[@]}" 2>"${TMPDIR:-/tmp}/format.$$"; then
    grep -o '^[^:]*\.\(cpp\|h\)' "${TMPDIR:-/tmp}/format.$$" | sort -u | sed 's/^/not formatted: /'
    rm -f "${TMPDIR:-/tmp}/format.$$"
    exit 1
fi
rm -f "${TMPDIR:-/tmp}/format.$$"
echo "${#files[@]} files formatted"
