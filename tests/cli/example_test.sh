#!/usr/bin/env bash
# End to end: ordwell-cli example builds the help pages' example programs with the stand-in compiler,
# every one of the sample installation's and a few broken ones.
# usage: example_test.sh ORDWELL_CLI STAGED_SDK
set -u
cli="$1"
sdk="$2"
source "$(dirname "$0")/checks.sh"

# A scratch world of its own: an installation copy, temporary folder, socket folder and instance name.
work="$(mktemp -d "${TMPDIR:-/tmp}/ordwell-example-test.XXXXXX")" || exit 1
trap 'rm -rf "$work"' EXIT
cp -r "$sdk" "$work/sdk"
mkdir -p "$work/tmp" "$work/run" "$work/pages"
export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" QXPRO_EDITOR_INSTANCE="example-test-$$"
help="$work/sdk/Help"

example() {  # example ARGS... ; sets out and status
  out="$("$cli" example --install "$work/sdk" "$@" 2>&1)"
  status=$?
}

# page NAME LINE...: an example page and its source (CR LF lines) in the scratch folder
page() {
  local name="$1"
  shift
  printf '<html><head><title>%s</title></head><body></body></html>\n' "$name" >"$work/pages/$name.htm"
  printf '%s\r\n' "$@" >"$work/pages/$name"
}

echo "== every example of the sample installation builds and runs"
mapfile -t pages < <(find "$help" -name '*.qxa.htm' | sort)
[ "${#pages[@]}" -ge 40 ] || fail "only ${#pages[@]} example pages"
example --run "${pages[@]}"
[ "$status" -eq 0 ] || fail "the examples exited with $status:
$(grep -B8 -A1 'error' <<<"$out")"
expect_line "$out" "${#pages[@]} of ${#pages[@]} examples built"
[ "$(grep -cxF 'message: Compilation Successful' <<<"$out")" -eq "${#pages[@]}" ] || fail "not every example compiled"
grep -q ': error: ' <<<"$out" && fail "an example reported an error: $(grep ': error: ' <<<"$out")"
# The program runs in the page's folder, after the build, and what it prints is shown.
expect_line "$out" "message: Executing \"$work/tmp/ordwell-$(id -u)/Temp.exe\" (current directory is $help/commands/core/)"
expect_line "$out" "Lift-off!"
[ -z "$(ls "$work/tmp/ordwell-$(id -u)" | grep -v '^Temp.exe$')" ] || fail "temporary files were left"

echo "== an upper-case page name finds its source"
page EXAMPLE.QXA 'PRINT "upper case works"'
example --run "$work/pages/EXAMPLE.QXA.HTM"
[ "$status" -eq 0 ] || fail "the upper-case page exited with $status: $out"
expect_line "$out" "Example $work/pages/EXAMPLE.QXA"
expect_line "$out" "upper case works"

echo "== compile and run-time errors name the example's file and line; the other pages still build"
page broken.qxa 'PRINT "one"' 'FOR i = 1 TO 3' 'NEXT i' 'NEXT j'
page divide.qxa 'PRINT "before"' 'x = 10 / 0' 'PRINT "after"'
page fine.qxa 'PRINT "fine"'
example --run "$work/pages/broken.qxa.htm" "$work/pages/divide.qxa.htm" "$work/pages/fine.qxa.htm"
[ "$status" -eq 1 ] || fail "a failed example exited with $status"
expect_line "$out" "$work/pages/broken.qxa:4: error: NEXT without FOR at line 3."
expect_line "$out" "$work/pages/divide.qxa:2: error: Division by zero on line 2"
expect_line "$out" "fine"
expect_line "$out" "2 of 3 examples built"
grep -q '^after$' <<<"$out" && fail "the program went on after its run-time error"

echo "== pages without an example and examples without a source fail with a message"
example "$help/main.htm"
[ "$status" -eq 1 ] || fail "a page without an example exited with $status"
expect_line "$out" "ordwell-cli: $help/main.htm is no example page: its name does not contain \"qxa.htm\""
example "$work/pages/missing.qxa.htm"
[ "$status" -eq 1 ] || fail "a missing source exited with $status"
expect_line "$out" "ordwell-cli: Editor could not open the help source file $work/pages/missing.qxa for reading."
example
[ "$status" -eq 2 ] || fail "no page exited with $status"

[ "$failures" -eq 0 ] && echo "all example checks passed"
exit $((failures > 0))
