#!/usr/bin/env bash
# End to end: ordwell-cli find on a project built here, with files in and below the project folder
# and outside it, missing, binary, UTF-16, Windows-1252 and one 10 MB line.
# usage: find_test.sh ORDWELL-CLI
set -uo pipefail
cli="$1"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# expect STATUS DESCRIPTION ARGS...: runs ordwell-cli find, keeps its output in $out and $err.
expect() {
  local want="$1" what="$2"
  shift 2
  out="$(timeout 60 "$cli" find "$@" 2>"$work/stderr")"
  local got=$?
  err="$(cat "$work/stderr")"
  [ "$got" -eq "$want" ] || fail "$what: exit status $got, expected $want ($err)"
}
same() {  # same DESCRIPTION EXPECTED
  [ "$out" = "$2" ] || fail "$1:"$'\n'"--- got"$'\n'"$(cut -c1-300 <<<"$out")"$'\n'"--- expected"$'\n'"$2"
}

project="$work/Game"
mkdir -p "$project/lib" "$work/shared"
printf 'rem main\r\nPRINT "Hello"\r\ngosub Score\r\nprint score\r\n' >"$project/Main.qxa"
printf 'Score:\r\n  print "caf\xe9"\r\nreturn\r\n' >"$project/lib/Score.qxa"
printf 'x = 1\nPrint x\n' >"$work/shared/Common.qxa"
printf 'print\0binary\0\n\0\0\0\nprint\x1b[2J\n' >"$project/Data.qxa"
printf '\xff\xfep\0r\0i\0n\0t\0 \0w\0i\0d\0e\0\r\0\n\0' >"$project/Wide.qxa"
# One line of 10 MB with a match at its very end.
head -c 10485760 /dev/zero | tr '\0' 'x' >"$project/Long.qxa"
printf ' needle' >>"$project/Long.qxa"
printf 'print not listed\n' >"$project/Extra.QXA"
cat >"$project/Game.qxpro" <<EOF
; project
project name=Game
main=Main.qxa
include1=lib\\Score.qxa
include2=$work/shared/Common.qxa
include3=Missing.qxa
include4=Data.qxa
include5=Wide.qxa
include6=Long.qxa
EOF

echo "== the project's files in list order, with display paths and decoded lines"
expect 0 "find print" print "$project/Game.qxpro"
same "find print" "Main.qxa:2:PRINT \"Hello\"
Main.qxa:4:print score
lib/Score.qxa:2:  print \"café\"
$work/shared/Common.qxa:2:Print x
Data.qxa:1:print?binary?
Data.qxa:3:print?[2J
Wide.qxa:1:print wide"
expect 0 "find in the long line" NEEDLE "$project/Game.qxpro"
[ "$(cut -c1-14 <<<"$out")" = "Long.qxa:1:xxx" ] || fail "the long line was not listed"
[ "$(wc -c <<<"$out")" -eq $((11 + 10485760 + 7 + 1)) ] || fail "the long line was not listed whole"

echo "== match case, options after the operands, a search text that looks like an option"
expect 0 "--match-case" --match-case Print "$project/Game.qxpro"
same "--match-case" "$work/shared/Common.qxa:2:Print x"
expect 0 "options anywhere" PRINT "$project/Game.qxpro" --match-case
same "options anywhere" 'Main.qxa:2:PRINT "Hello"'
printf 'a --x b\n' >"$project/Main.qxa"
expect 0 "text after --" -- --x "$project/Game.qxpro"
same "text after --" "Main.qxa:1:a --x b"
expect 0 "a Windows-1252 letter, either case" "CAFÉ" "$project/Game.qxpro"
same "a Windows-1252 letter" "lib/Score.qxa:2:  print \"café\""
expect 1 "a character the files cannot hold" "print 漢" "$project/Game.qxpro"

echo "== the project folder: its *.qxa files sorted by name"
expect 0 "--look-in folder" --look-in folder print "$project/Game.qxpro"
same "--look-in folder" "Data.qxa:1:print?binary?
Data.qxa:3:print?[2J
Extra.QXA:1:print not listed
Wide.qxa:1:print wide"

echo "== nothing found, no files, errors"
expect 1 "nothing found" nowhere "$project/Game.qxpro"
[ -z "$out" ] || fail "nothing found printed: $out"
empty="$work/Empty"
mkdir -p "$empty"
printf 'project name=Empty\nmain=Main.qxa\n' >"$empty/Empty.qxpro"
expect 1 "a project without files" print "$empty/Empty.qxpro"
expect 1 "an empty project folder" --look-in folder print "$empty/Empty.qxpro"
expect 2 "a missing project" print "$work/none.qxpro"
grep -q "does not exist" <<<"$err" || fail "a missing project was not reported: $err"
expect 2 "a project that is a folder" print "$empty"
expect 2 "no project" print
expect 2 "an empty search text" "" "$project/Game.qxpro"
expect 2 "an unknown option" --regex print "$project/Game.qxpro"
expect 2 "a bad --look-in" --look-in disk print "$project/Game.qxpro"
expect 2 "three operands" print "$project/Game.qxpro" more
grep -q "usage: ordwell-cli find" <<<"$err" || fail "no usage after a bad argument: $err"

echo "== a named pipe in the project is skipped, not waited for"
mkfifo "$project/Pipe.qxa"
printf 'include7=Pipe.qxa\n' >>"$project/Game.qxpro"
expect 0 "a pipe among the files" score "$project/Game.qxpro"
same "a pipe among the files" "lib/Score.qxa:1:Score:"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all find tests passed"
