#!/usr/bin/env bash
# Compares `ordwell-cli check` and `ordwell-cli check --items` with universal-ctags (its BASIC
# parser, unsorted) on the same generated project of one million CR LF lines (100 files of 10,000).
# Everything goes to /dev/null. Each configuration runs on one core and on two (taskset); the three
# programs take turns, RUNS times (default 11), and the medians of wall-clock and CPU seconds are
# compared. The ratios are ctags / ordwell-cli: how many times faster ordwell-cli is.
# usage: bench/ctags_compare.sh [BUILD-FOLDER]   (default: build/, configured with ORDWELL_BENCH=ON)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${RUNS:-11}"
cli="$build/bin/ordwell-cli"
corpus="$build/bin/ordwell_corpus"
for program in "$cli" "$corpus"; do
  [ -x "$program" ] || { echo "ctags_compare: $program is missing; build the targets ordwell-cli and ordwell_corpus" >&2; exit 2; }
done
for tool in ctags taskset; do
  command -v "$tool" >/dev/null || { echo "ctags_compare: $tool is not installed (scripts/install-deps)" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
timing_dir="$work"
source "$root/bench/timing.sh"

"$corpus" "$work/project" 100 10000
files=("$work"/project/*.qxa)
lines="$(cat "${files[@]}" | wc -l)"
bytes="$(cat "${files[@]}" | wc -c)"
echo "input: ${#files[@]} files, $lines lines with CR LF ends, $bytes bytes; $runs interleaved runs, medians"
echo "load average before: $(load_average)"

for cores in 0 0,1; do
  for _ in $(seq "$runs"); do
    run_timed "ctags-$cores" taskset -c "$cores" ctags --sort=no -f /dev/null --languages=Basic --langmap=Basic:+.qxa "${files[@]}"
    run_timed "check-$cores" taskset -c "$cores" "$cli" check "${files[@]}"
    run_timed "items-$cores" taskset -c "$cores" "$cli" check --items "${files[@]}"
  done
done
echo "load average after:  $(load_average)"

printf '%-28s %12s %12s %12s %12s\n' "" "1 core wall" "1 core CPU" "2 cores wall" "2 cores CPU"
for name in ctags check items; do
  case $name in
    ctags) label="universal-ctags (BASIC)" ;;
    check) label="ordwell-cli check" ;;
    items) label="ordwell-cli check --items" ;;
  esac
  printf '%-28s %11ss %11ss %11ss %11ss\n' "$label" "$(median "$name-0" 1)" "$(median "$name-0" 2)" \
    "$(median "$name-0,1" 1)" "$(median "$name-0,1" 2)"
done
for name in check items; do
  label=$([ $name = check ] && echo "check" || echo "check --items")
  printf '%-28s %11sx %11sx %11sx %11sx\n' "ctags / $label" \
    "$(ratio "$(median ctags-0 1)" "$(median "$name-0" 1)")" "$(ratio "$(median ctags-0 2)" "$(median "$name-0" 2)")" \
    "$(ratio "$(median ctags-0,1 1)" "$(median "$name-0,1" 1)")" \
    "$(ratio "$(median ctags-0,1 2)" "$(median "$name-0,1" 2)")"
done
