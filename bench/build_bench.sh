#!/usr/bin/env bash
# Build figures on a generated project of one million CR LF lines (50 files of 20,000):
#  - `ordwell-cli build` with a compiler that ends at once, against `cat` of the same files into a
#    file of the same temporary folder: whole processes, taking turns RUNS times (default 11),
#    medians of wall-clock and CPU seconds and their ratios (goal: at most 1.3);
#  - the assembly alone as the program measures it, against cat (goal: at most 3);
#  - the time from Compile and Run (F5) to the compiler process running, for the sample project.
# usage: bench/build_bench.sh [BUILD_DIR]   (configured with -DORDWELL_BENCH=ON and built)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${RUNS:-11}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp" "$work/run"
export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" QXPRO_EDITOR_INSTANCE="bench-$$"
timing_dir="$work"
source "$root/bench/timing.sh"

"$build/bin/ordwell_corpus" "$work/project" 50 20000
files=("$work/project"/*.qxa)
lines=$(cat "${files[@]}" | wc -l)
echo "project: $lines lines with CR LF ends in ${#files[@]} files; $runs interleaved runs, medians"
echo "load average before: $(load_average)"

# An installation whose compiler ends at once, and the CLI beside its own settings.
cp -r "$build/sdk" "$work/sdk"
cp "$build/bin/ordwell_exit_at_once" "$work/sdk/Compiler/QXPCompiler.exe"
mkdir "$work/bin"
cp "$build/bin/ordwell-cli" "$work/bin/"
"$work/bin/ordwell-cli" build "$work/project/corpus.qxpro" --install "$work/sdk" > /dev/null || true  # warms the caches
mkdir -p "$work/concatenated"
for _ in $(seq "$runs"); do
  run_timed build "$work/bin/ordwell-cli" build "$work/project/corpus.qxpro" --install "$work/sdk"
  run_output="$work/concatenated/out" run_timed cat cat "${files[@]}"
done
echo "load average after:  $(load_average)"
printf '%-34s %10s %10s\n' "" "wall" "CPU"
printf '%-34s %9ss %9ss\n' "ordwell-cli build" "$(median build 1)" "$(median build 2)"
printf '%-34s %9ss %9ss\n' "cat of the same files" "$(median cat 1)" "$(median cat 2)"
printf '%-34s %9sx %9sx   (goal: at most 1.3)\n' "ratio build / cat" \
  "$(ratio "$(median build 1)" "$(median cat 1)")" "$(ratio "$(median build 2)" "$(median cat 2)")"

# The assembly's own time, as the program measures it around AssembleProjectSource (without its
# start, the listing of the folder and the removal of the build source).
assemble=$(for _ in $(seq "$runs"); do "$build/bin/ordwell_build_times" assemble "$work/project"; done |
  sort -g | awk '{ v[NR] = $1 } END { printf "%.4f", v[int((NR + 1) / 2)] }')
echo "assembly alone: ${assemble}s; ratio to cat's wall time $(ratio "$assemble" "$(median cat 1)") (goal: at most 3)"

cp "$build/bin/ordwell_compiler_start_probe" "$work/sdk/Compiler/QXPCompiler.exe"
export QXPRO_INSTALL_PATH="$work/sdk"
times=()
for _ in $(seq 1 11); do
  times+=("$("$build/bin/ordwell_build_times" f5 "$work/sdk/Projects/Asteroid Miner/Asteroid Miner.qxpro")")
done
median_f5=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 6p)
echo "Compile and Run to compiler started (sample project, median of 11): ${median_f5} ms (goal: at most 50)"
