#!/usr/bin/env bash
# End to end on Windows, under Wine: ordwell-cli.exe build on a copy of the sample installation with
# the Windows stand-in compiler, which reports through the named shared memory and the message to the
# window class. The results must be those of the same build on Linux.
# usage: windows_build_test.sh WINE ORDWELL_CLI_EXE STAGED_SDK   (WINEPREFIX set by the caller)
set -u
wine="$1"
cli="$2"
sdk="$3"
source "$(dirname "$0")/checks.sh"

# A fresh scratch world: its own installation copy, temporary folder and instance name. Wine shows
# this system's files on drive Z:.
setup() {
  work="$(mktemp -d "${TMPDIR:-/tmp}/ordwell-wine-test.XXXXXX")" || exit 1
  cp -r "$sdk" "$work/sdk"
  mkdir -m 700 "$work/tmp"
  export TMP="Z:$work/tmp" TEMP="Z:$work/tmp" QXPRO_EDITOR_INSTANCE="wine-test-$$"
  project="$work/sdk/Projects/Asteroid Miner"
}

build() {  # build ARGS... ; sets out (without the CRs of Windows line ends) and status
  out="$(set -o pipefail; "$wine" "$cli" build "Z:$project/Asteroid Miner.qxpro" --install "Z:$work/sdk" "$@" 2>&1 |
    tr -d '\r')"
  status=$?
}

echo "== a clean build succeeds, and its program runs"
setup
build --run
[ "$status" -eq 0 ] || fail "the build failed ($status): $out"
expect_line "$out" "message: Compilation Successful"
expect_line "$out" "Thanks for playing!"
[ -f "$project/Asteroid Miner.exe" ] || fail "no executable was written"
rm -rf "$work"

echo "== an error in the include maps to its file and line"
setup
sed -i 's/^  NEXT i/  NEXT i\r\n  NEXT/' "$project/Field.qxa"
build
[ "$status" -ne 0 ] || fail "a failed build exited with 0"
main_lines=$(wc -l < "$project/Main.qxa")
expect_line "$out" "error: NEXT without FOR at line $((main_lines + 14))."
expect_line "$out" "Field.qxa:15: error: NEXT without FOR at line $((main_lines + 14))."
[ -z "$(ls "$work/tmp")" ] || fail "temporary files were left: $(ls "$work/tmp")"
[ ! -e "$work/sdk/TEMP/ErrorReport.txt" ] || fail "the error report was left for the next build"
rm -rf "$work"

echo "== the update command says that this build has no update tool"
out="$(set -o pipefail; "$wine" "$cli" update --list 2>&1 | tr -d '\r')"
status=$?
[ "$status" -eq 2 ] || fail "update exited with $status"
expect_line "$out" "ordwell-cli: The update tool is not available in the Windows build of Ordwell."

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all Windows build tests passed"
