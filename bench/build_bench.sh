#!/usr/bin/env bash
# Build figures: assembling a one-million-line project against cat over the same files (the ratio),
# and the time from Compile and Run (F5) to the compiler process running, for the sample project.
# usage: bench/build_bench.sh [BUILD_DIR]   (configured with -DORDWELL_BENCH=ON and built)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp" "$work/run"
export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" QXPRO_EDITOR_INSTANCE="bench-$$"

now() { date +%s%N; }
# The fastest of five runs of a command, in milliseconds; the files are in the page cache by then.
fastest() {
  local best=""
  for _ in 1 2 3 4 5; do
    local start end
    start=$(now)
    "$@" > /dev/null
    end=$(now)
    local ms=$(((end - start) / 1000000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

"$build/bin/ordwell_corpus" "$work/project" 50 20000
files=("$work/project"/*.qxa)
lines=$(cat "${files[@]}" | wc -l)
concatenate() { cat "${files[@]}" > "$work/cat.out"; }
cat_ms=$(fastest concatenate)
# The assembly's own time, as the program measures it around AssembleProjectSource (without its
# start, the listing of the folder and the removal of the build source).
assemble_ms=$(for _ in 1 2 3 4 5; do "$build/bin/ordwell_build_times" assemble "$work/project"; done |
  awk 'NR == 1 || $1 < best { best = $1 } END { printf "%d", best * 1000 }')
echo "assembly of $lines lines in ${#files[@]} files: ${assemble_ms} ms; cat: ${cat_ms} ms;" \
  "ratio $(awk -v a="$assemble_ms" -v c="$cat_ms" 'BEGIN { printf "%.2f", (c > 0 ? a / c : 0) }') (goal: at most 3)"

cp -r "$build/sdk" "$work/sdk"
cp "$build/bin/ordwell_compiler_start_probe" "$work/sdk/Compiler/QXPCompiler.exe"
export QXPRO_INSTALL_PATH="$work/sdk"
times=()
for _ in $(seq 1 11); do
  times+=("$("$build/bin/ordwell_build_times" f5 "$work/sdk/Projects/Asteroid Miner/Asteroid Miner.qxpro")")
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 6p)
echo "Compile and Run to compiler started (sample project, median of 11): ${median} ms (goal: at most 50)"
