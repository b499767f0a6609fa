#!/usr/bin/env bash
# Times `ordwell-cli find` against ripgrep on the same generated project of about one million lines
# in 50 files: `rg -F -i -n` beside find, `rg -F -n` beside find --match-case. For each search text
# the two programs run in turn, five times each, writing their output to a file; the medians of
# the wall-clock times count.
# usage: bench/find_compare.sh [BUILD-FOLDER]   (default: build/, configured with ORDWELL_BENCH=ON)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cli="$build/bin/ordwell-cli"
corpus="$build/bin/ordwell_corpus"
for program in "$cli" "$corpus"; do
  [ -x "$program" ] || { echo "find_compare: $program is missing; build the targets ordwell-cli and ordwell_corpus" >&2; exit 2; }
done
command -v rg >/dev/null || { echo "find_compare: ripgrep is not installed (scripts/install-deps)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$corpus" "$work/project" 50 20000
{
  echo "project name=Find Benchmark"
  echo "main=module0.qxa"
  for i in $(seq 1 49); do echo "include$i=module$i.qxa"; done
} >"$work/project/Bench.qxpro"
files=()
for i in $(seq 0 49); do files+=("$work/project/module$i.qxa"); done
echo "input: ${#files[@]} files, $(cat "${files[@]}" | wc -l) lines, $(cat "${files[@]}" | wc -c) bytes"

# seconds COMMAND...: the wall-clock time of one run, its output written to a file.
seconds() {
  local start end
  start=$EPOCHREALTIME
  "$@" >"$work/out" 2>&1 || true
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }'
}
median() { sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

# compare LABEL FIND-ARGUMENTS -- RG-ARGUMENTS
compare() {
  local label="$1" ours=() theirs=() a="" b=""
  shift
  while [ "$1" != "--" ]; do ours+=("$1"); shift; done
  shift
  theirs=("$@")
  for _ in 1 2 3 4 5; do
    a+="$(seconds "$cli" find "${ours[@]}" "$work/project/Bench.qxpro")"$'\n'
    b+="$(seconds rg "${theirs[@]}" "${files[@]}")"$'\n'
  done
  local lines
  lines="$("$cli" find "${ours[@]}" "$work/project/Bench.qxpro" | wc -l)"
  a="$(printf '%s' "$a" | median)"
  b="$(printf '%s' "$b" | median)"
  awk -v l="$label" -v n="$lines" -v a="$a" -v b="$b" \
    'BEGIN { printf "%-34s %7d lines  ordwell-cli %.3f s  ripgrep %.3f s  ratio %.2f\n", l, n, a, b, a / b }'
}

compare "update_m7_ (a name)" update_m7_ -- -F -i -n update_m7_
compare "play sound (a command)" "play sound" -- -F -i -n "play sound"
compare "Update_m7_ --match-case" --match-case Update_m7_ -- -F -n Update_m7_
compare "PLAY SOUND --match-case" --match-case "PLAY SOUND" -- -F -n "PLAY SOUND"
