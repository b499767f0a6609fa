#!/usr/bin/env bash
# End to end: ordwell-cli build on a copy of the sample installation with the stand-in compiler, and
# with fake compilers that hang, crash or write garbage.
# usage: build_test.sh ORDWELL_CLI STAGED_SDK
set -u
cli="$1"
sdk="$2"
fixtures="$(cd "$(dirname "$0")/fixtures" && pwd)"
scratch_base="${TMPDIR:-/tmp}"
source "$(dirname "$0")/checks.sh"

# A fresh scratch world: its own installation copy, temporary folder, socket folder and instance name.
setup() {
  work="$(mktemp -d "$scratch_base/ordwell-cli-test.XXXXXX")" || exit 1
  cp -r "$sdk" "$work/sdk"
  mkdir -p "$work/tmp" "$work/run"
  export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" QXPRO_EDITOR_INSTANCE="cli-test-$$"
  project="$work/sdk/Projects/Asteroid Miner"
}

build() {  # build ARGS... ; sets out and status
  out="$("$cli" build "$project/Asteroid Miner.qxpro" --install "$work/sdk" "$@" 2>&1)"
  status=$?
}

use_compiler() { cp "$fixtures/$1" "$work/sdk/Compiler/QXPCompiler.exe"; }

echo "== an error in the include maps to its file and line"
setup
sed -i 's/^  NEXT i/  NEXT i\r\n  NEXT/' "$project/Field.qxa"
build
[ "$status" -ne 0 ] || fail "a failed build exited with 0"
main_lines=$(wc -l < "$project/Main.qxa")
expect_line "$out" "error: NEXT without FOR at line $((main_lines + 14))."
expect_line "$out" "Field.qxa:15: error: NEXT without FOR at line $((main_lines + 14))."
[ -z "$(ls "$work/tmp/ordwell-$(id -u)")" ] || fail "temporary files were left: $(ls "$work/tmp/ordwell-$(id -u)")"
# The compiler sent a message as well, so its report was not shown; it is deleted all the same.
[ ! -e "$work/sdk/TEMP/ErrorReport.txt" ] || fail "the error report was left for the next build"
rm -rf "$work"

echo "== the compiler's messages reach the editor when the runtime folder is shared"
setup
chmod 1777 "$work/run"  # like XDG_RUNTIME_DIR=/tmp: another user could bind the socket there first
mv "$work/sdk/Compiler/QXPCompiler.exe" "$work/sdk/Compiler/stand-in.exe"
use_compiler listing-compiler.sh
sed -i 's/^  NEXT i/  NEXT i\r\n  NEXT/' "$project/Field.qxa"
build
expect_line "$out" "Field.qxa:15: error: NEXT without FOR at line $(($(wc -l < "$project/Main.qxa") + 14))."
[ -f "$work/tmp/runtime-listing" ] || fail "the compiler did not run"
[ ! -s "$work/tmp/runtime-listing" ] || fail "a socket was bound in the shared folder: $(cat "$work/tmp/runtime-listing")"
rm -rf "$work"

echo "== the executable is never a file of the project"
setup
main_before="$(cat "$project/Main.qxa")"
sed -i 's/^executable=.*/executable=Main.qxa\r/' "$project/Asteroid Miner.qxpro"
build
[ "$status" -ne 0 ] || fail "a build into the main source exited with 0"
grep -qF "The executable $project/Main.qxa is a file of the project" <<<"$out" || fail "no reason given: $out"
[ "$(cat "$project/Main.qxa")" = "$main_before" ] || fail "the main source was overwritten"
rm -rf "$work"

echo "== an include that is a pipe fails the build at once"
setup
mkfifo "$project/Pipe.qxa"
sed -i 's/^LineInclude1=0/&\r\ninclude2=Pipe.qxa/' "$project/Asteroid Miner.qxpro"
build
[ "$status" -ne 0 ] || fail "a build with a pipe as include exited with 0"
grep -qF "$project/Pipe.qxa is a pipe, not a regular file" <<<"$out" || fail "the pipe was not named: $out"
rm -rf "$work"

echo "== a pipe in place of the error report is not read"
setup
use_compiler pipe-report-compiler.sh
build
[ "$status" -ne 0 ] || fail "the build exited with 0: $out"
grep -qF "warning: The error report was not read: $work/sdk/TEMP/ErrorReport.txt is a pipe" <<<"$out" ||
  fail "the pipe was not named: $out"
expect_line "$out" "error: Compilation Failed (No exe created)"
[ ! -e "$work/sdk/TEMP/ErrorReport.txt" ] || fail "the pipe was left for the next build"
rm -rf "$work"

echo "== what the compiler prints stays apart from the diagnostics"
setup
use_compiler posing-compiler.sh
"$cli" build "$project/Asteroid Miner.qxpro" --install "$work/sdk" >"$work/stdout" 2>"$work/stderr"
grep -q "posing" "$work/stdout" && fail "the compiler's output is among the diagnostics: $(cat "$work/stdout")"
grep -qF "Main.qxa:1: error: posing as the editor" "$work/stderr" || fail "the compiler's output was lost"
rm -rf "$work"

echo "== the compiler never writes its report through a planted link"
setup
echo "keep" > "$work/victim.txt"
mkdir -p "$work/sdk/TEMP" "$work/c"
ln -s "$work/victim.txt" "$work/sdk/TEMP/ErrorReport.txt"
[ "$(id -u)" -eq 0 ] && chown -h nobody "$work/sdk/TEMP/ErrorReport.txt"  # planted by another user
printf 'NEXT\r\n' > "$work/c/source.qxsource"
printf 'final source=%s\r\nexecutable=%s\r\n' "$work/c/source.qxsource" "$work/c/Out.exe" > "$work/c/Temp.qxpro"
(cd "$work/c" && "$work/sdk/Compiler/QXPCompiler.exe" temp.qxpro)
[ "$(cat "$work/victim.txt")" = "keep" ] || fail "the report was written through the link"
grep -q "NEXT without FOR" "$work/sdk/TEMP/ErrorReport.txt" "$work/c/Qubrix Professional TEMP/ErrorReport.txt" \
  2>/dev/null || fail "the compiler wrote no report"
rm -rf "$work"

echo "== a correct project builds and runs; a run-time error maps to its line"
setup
sed -i 's/^PRINT "Collect the ore, avoid the rocks."/&\r\nspeed = 10 \/ 0/' "$project/Main.qxa"
line=$(grep -n "speed = 10 / 0" "$project/Main.qxa" | cut -d: -f1)
build --run
[ "$status" -eq 0 ] || fail "a successful build exited with $status: $out"
expect_line "$out" "message: Compilation Successful"
expect_line "$out" "Asteroid Miner"
expect_line "$out" "Collect the ore, avoid the rocks."
expect_line "$out" "error: Division by zero on line $line"
expect_line "$out" "Main.qxa:$line: error: Division by zero on line $line"
grep -q "Thanks for playing" <<<"$out" && fail "the program went on after its run-time error"
rm -rf "$work"

echo "== cancel stops a compiler that hangs"
setup
use_compiler hanging-compiler.sh
"$cli" build "$project/Asteroid Miner.qxpro" --install "$work/sdk" > "$work/out.txt" 2>&1 &
cli_pid=$!
while [ ! -s "$work/tmp/compiler.pid" ] && kill -0 "$cli_pid" 2>/dev/null; do sleep 0.05; done
compiler_pid=$(cat "$work/tmp/compiler.pid")
kill -INT "$cli_pid"
wait "$cli_pid"
status=$?
[ "$status" -ne 0 ] || fail "a cancelled build exited with 0"
kill -0 "$compiler_pid" 2>/dev/null && fail "the hanging compiler still runs" && kill -9 "$compiler_pid"
expect_line "$(cat "$work/out.txt")" "message: Compilation cancelled"
rm -rf "$work"

echo "== garbage in the shared memory is reported, not taken for success"
setup
use_compiler garbage-compiler.sh
build --run
[ "$status" -ne 0 ] || fail "the garbage compiler's build exited with 0: $out"
grep -q "^error: ." <<<"$out" || fail "no error row for the garbage message: $out"
grep -q "garbage ran" <<<"$out" && fail "the program of a failed build was run"
rm -rf "$work"

echo "== a compiler that crashes is reported, not taken for success"
setup
use_compiler crashing-compiler.sh
build --run
[ "$status" -ne 0 ] || fail "the crashed compiler's build exited with 0: $out"
expect_line "$out" "error: The compiler ended abnormally (signal 11 (Segmentation fault))"
expect_line "$out" "error: Compilation Failed (No exe created)"
grep -q "crash ran" <<<"$out" && fail "the program of a crashed build was run"
rm -rf "$work"

[ "$failures" -eq 0 ] && echo "All build tests passed." && exit 0
echo "$failures failure(s)"
exit 1
