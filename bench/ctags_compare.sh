#!/usr/bin/env bash
# Times `ordwell-cli check` and universal-ctags (its BASIC parser) on the same generated project of
# one million lines (100 files of 10,000) and prints how many times faster ordwell-cli is. Each
# program runs three times; the best time counts.
# usage: bench/ctags_compare.sh [BUILD-FOLDER]   (default: build/, configured with ORDWELL_BENCH=ON)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cli="$build/bin/ordwell-cli"
corpus="$build/bin/ordwell_corpus"
for program in "$cli" "$corpus"; do
  [ -x "$program" ] || { echo "ctags_compare: $program is missing; build the targets ordwell-cli and ordwell_corpus" >&2; exit 2; }
done
command -v ctags >/dev/null || { echo "ctags_compare: universal-ctags is not installed (scripts/install-deps)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$corpus" "$work/project" 100 10000
files=("$work"/project/*.qxa)
lines="$(cat "${files[@]}" | wc -l)"
bytes="$(cat "${files[@]}" | wc -c)"

# best_of COMMAND...: the shortest of three wall-clock times, in seconds. Exit statuses do not
# count (check exits 1 when it found errors).
best_of() {
  local best="" start end
  for _ in 1 2 3; do
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || true
    end=$EPOCHREALTIME
    best="$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; if (b == "" || t < b) b = t; printf "%.3f", b }')"
  done
  echo "$best"
}

check="$(best_of "$cli" check "${files[@]}")"
items="$(best_of "$cli" check --items "${files[@]}")"
ctags_time="$(best_of ctags --languages=Basic --langmap=Basic:+.qxa -f "$work/tags" "${files[@]}")"

echo "input: ${#files[@]} files, $lines lines, $bytes bytes"
echo "ordwell-cli check:          $check s"
echo "ordwell-cli check --items:  $items s"
echo "universal-ctags (BASIC):    $ctags_time s"
awk -v c="$check" -v i="$items" -v t="$ctags_time" \
  'BEGIN { printf "ratio ctags / check: %.1fx\nratio ctags / check --items: %.1fx\n", t / c, t / i }'
