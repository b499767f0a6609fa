#!/bin/bash
# Reads every .X file the test host wrote with an independent reader (assimp)
# and compares its numbers of meshes, bones and animations with the ones the
# test host expected (FOLDER/expected-counts.txt: file meshes bones animations).
set -euo pipefail

folder=${1:?usage: assimp_readback.sh FOLDER}
expected="$folder/expected-counts.txt"
[[ -s $expected ]] || { echo "no expected counts in $expected" >&2; exit 1; }

failures=0
declare -A listed=()

# The first "Name:   value" line of assimp's summary.
summary_value() { sed -n "s/^$1: *\\([0-9]*\\)\$/\\1/p" <<<"$2" | head -n 1; }

while read -r file meshes bones animations; do
    listed[$file]=1
    if ! info=$(assimp info "$folder/$file" 2>&1); then
        echo "FAIL $file: assimp cannot load it:" >&2
        grep -m 3 -i error <<<"$info" >&2 || true
        failures=$((failures + 1))
        continue
    fi
    got="$(summary_value Meshes "$info") $(summary_value Bones "$info") $(summary_value Animations "$info")"
    if [[ $got != "$meshes $bones $animations" ]]; then
        echo "FAIL $file: meshes bones animations are $got, expected $meshes $bones $animations" >&2
        failures=$((failures + 1))
    else
        echo "ok   $file: $got"
    fi
done <"$expected"

shopt -s nullglob
for path in "$folder"/*.X; do
    name=$(basename "$path")
    if [[ -z ${listed[$name]:-} ]]; then
        echo "FAIL $name was written but has no expected counts" >&2
        failures=$((failures + 1))
    fi
done

((failures == 0))
