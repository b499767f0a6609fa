#!/bin/bash
# Reads every .X file the test host wrote with an independent reader and
# compares what it found with what the test host expected
# (FOLDER/expected-counts.txt: file meshes bones animations frames).
#   readback.sh assimp FOLDER
#   readback.sh irrlicht FOLDER IRRLICHT_INFO      (the program built from irrlicht_info.cpp)
# Irrlicht joins all animation sets into one timeline, so with it only whether
# a file is animated is compared.
set -euo pipefail

reader=${1:?usage: readback.sh assimp|irrlicht FOLDER [IRRLICHT_INFO]}
folder=${2:?usage: readback.sh assimp|irrlicht FOLDER [IRRLICHT_INFO]}
expected="$folder/expected-counts.txt"
[[ -s $expected ]] || { echo "no expected counts in $expected" >&2; exit 1; }
case $reader in
    assimp) ;;
    irrlicht) irrlicht_info=${3:?readback.sh irrlicht needs the irrlicht_info program} ;;
    *) echo "unknown reader $reader" >&2; exit 2 ;;
esac

# The first "Name:   value" line of assimp's summary.
summary_value() { sed -n "s/^$1: *\\([0-9]*\\)\$/\\1/p" <<<"$2" | head -n 1; }

# "meshes bones animations frames" as the reader sees FILE, or its complaint and status 1.
found_by_assimp() {
    local info
    info=$(assimp info "$1" --silent 2>&1) || { grep -m 3 -i error <<<"$info"; return 1; }
    echo "$(summary_value Meshes "$info") $(summary_value Bones "$info") $(summary_value Animations "$info")" \
        "$(summary_value Nodes "$info")"
}
found_by_irrlicht() {
    local info status=0
    info=$("$irrlicht_info" "$1" 2>&1) || status=$?
    if ((status != 0)); then
        ((status > 128)) && echo "the reader crashed (signal $((status - 128)))"
        tail -n 3 <<<"$info"
        return 1
    fi
    sed -n 's/^counts //p' <<<"$info"
}

failures=0
declare -A listed=()
while read -r file meshes bones animations frames; do
    listed[$file]=1
    if [[ $reader == irrlicht ]]; then animations=$((animations > 0 ? 1 : 0)); fi
    if ! got=$("found_by_$reader" "$folder/$file"); then
        echo "FAIL $file: $reader cannot load it: $got" >&2
        failures=$((failures + 1))
    elif [[ $got != "$meshes $bones $animations $frames" ]]; then
        echo "FAIL $file: $reader finds meshes bones animations frames $got, expected $meshes $bones $animations $frames" >&2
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
