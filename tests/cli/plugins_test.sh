#!/usr/bin/env bash
# End to end: ordwell-cli plugins on a folder of real libraries, and ordwell-cli build telling the
# enabled plug-ins of a real build in order, their messages among the output rows.
# usage: plugins_test.sh ORDWELL_CLI STAGED_SDK EXAMPLE_PLUGINS TEST_PLUGINS
set -u
cli="$1"
sdk="$2"
examples="$3"
tests="$4"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

work="$(mktemp -d "${TMPDIR:-/tmp}/ordwell-plugins-test.XXXXXX")" || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Plugins" "$work/tmp" "$work/run" "$work/bin"
# A copy of the program, so that the settings file beside it (and its enabled plug-ins) is our own.
cp "$cli" "$work/bin/ordwell-cli"
cli="$work/bin/ordwell-cli"
cp "$examples/EventLog.so" "$examples/ProjectTools.so" "$tests/NoOnAction.so" "$tests/HugeCount.so" "$work/Plugins/"
echo "not a library" > "$work/Plugins/Notes.so"
export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" QXPRO_EDITOR_INSTANCE="plugins-test-$$"

echo "== every library of the folder, in name order, with what became of it"
# The system's reason for a file it cannot load varies; that there is one does not.
out="$("$cli" plugins --dir "$work/Plugins" 2>&1)"
status=$?
out="$(sed 's/^\(Notes.so: cannot load: \).\+$/\1REASON/' <<<"$out")"
[ "$status" -eq 1 ] || fail "libraries that are not plug-ins should give status 1, not $status"
expected="EventLog.so: loaded, disabled
  details: Event Log 1.0
  details: Reports every event Ordwell sends to plug-ins as a message in the Output pane.
HugeCount.so: refused: it offers 4294967295 commands; the Plugins menu holds 101
NoOnAction.so: not a plug-in: the export onAction is missing
Notes.so: cannot load: REASON
ProjectTools.so: loaded, disabled
  details: Project Tools 1.0
  details: Three commands in Tools > Plugins that read and change the open project: Project Summary, Toggle Safe Arrays and Exe From Title.
  command 1001: Project Summary
  command 1002: Toggle Safe Arrays
  command 1003: Exe From Title"
[ "$out" = "$expected" ] || fail "plugins printed:
$out
expected:
$expected"

rm "$work/Plugins/NoOnAction.so" "$work/Plugins/HugeCount.so" "$work/Plugins/Notes.so"
"$cli" plugins --dir "$work/Plugins" >/dev/null || fail "a folder of plug-ins only should give status 0"
"$cli" plugins --dir "$work/missing" 2>/dev/null && fail "a missing folder should fail"

echo "== a build tells the enabled plug-ins of its events in order"
cp -r "$sdk" "$work/sdk"
project="$work/sdk/Projects/Asteroid Miner/Asteroid Miner.qxpro"
out="$("$cli" build "$project" --install "$work/sdk" --plugins "$work/Plugins" --enable EventLog.so 2>&1)"
status=$?
[ "$status" -eq 0 ] || fail "the build failed ($status): $out"
events="$(grep '^message: EventLog: ' <<<"$out" | sed 's/^message: EventLog: event \([0-9]*\).*/\1/' | tr '\n' ' ')"
[ "$events" = "4 5 6 7 2 3 0 1 " ] || fail "events in the order '$events':
$out"
grep -qx "message: Compilation Successful" <<<"$out" || fail "no success row: $out"

echo "== names are compared exactly; a disabled plug-in hears nothing"
out="$("$cli" build "$project" --install "$work/sdk" --plugins "$work/Plugins" --enable eventlog.so --enable Other.so 2>&1)"
grep -q "EventLog" <<<"$out" && fail "a plug-in enabled in another letter case was told: $out"
grep -q "warning: --enable eventlog.so: no plug-in of that name" <<<"$out" || fail "no warning for an unknown name: $out"

echo "== a plug-in folder that is not there stops the build"
out="$("$cli" build "$project" --install "$work/sdk" --plugins "$work/missing" --enable EventLog.so 2>&1)"
[ $? -eq 1 ] || fail "a missing plug-in folder should give status 1: $out"
grep -q "there is no plug-in folder" <<<"$out" || fail "no message for the missing folder: $out"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
