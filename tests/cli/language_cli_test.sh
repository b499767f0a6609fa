#!/usr/bin/env bash
# End to end: ordwell-cli check and keywords on fixture files and on a copy of the sample installation.
# usage: language_cli_test.sh ORDWELL-CLI SDK-FOLDER FIXTURE-FOLDER
set -uo pipefail
cli_built="$1" sdk="$2" fixtures="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A copy of the program keeps its settings and keyword cache in the scratch folder, not beside the build.
mkdir -p "$work/bin"
cp "$cli_built" "$work/bin/ordwell-cli"
cp -r "$sdk" "$work/sdk"
cli="$work/bin/ordwell-cli"
export QXPRO_INSTALL_PATH="$work/sdk/"

source "$(dirname "$0")/checks.sh"

cd "$fixtures"

# check
expect 1 "check with errors" "$cli" check errors.qxa
[ "$out" = "$(cat errors.expected)" ] || fail "check output:"$'\n'"$out"
expect 0 "check of a clean file" "$cli" check clean.qxa
[ -z "$out" ] || fail "a clean file printed: $out"
expect 1 "check --items" "$cli" check --items items.qxa
[ "$out" = "$(cat items.expected)" ] || fail "check --items output:"$'\n'"$out"
# Checked on one processor (one thread, one output buffer for every file), several files print the
# same as on all of them.
expect 1 "check --items of several files" "$cli" check --items items.qxa errors.qxa clean.qxa items.qxa
several="$out"
expect 1 "check --items on one processor" taskset -c 0 "$cli" check --items items.qxa errors.qxa clean.qxa items.qxa
[ "$out" = "$several" ] || fail "check --items on one processor:"$'\n'"$out"
# A file read as it is, with CR LF line ends, gives the same items.
mkdir "$work/crlf"
sed 's/$/\r/' items.qxa > "$work/crlf/items.qxa"
expected_items="$(cat items.expected)"
(cd "$work/crlf" && "$cli" check --items items.qxa) > "$work/crlf.out"
[ "$(cat "$work/crlf.out")" = "$expected_items" ] || fail "check --items of CR LF text:"$'\n'"$(cat "$work/crlf.out")"
expect 2 "check of a missing file" "$cli" check missing.qxa errors.qxa
grep -q "missing.qxa" "$work/stderr" || fail "the missing file was not named"
[ "$out" = "$(cat errors.expected)" ] || fail "the readable file was not checked after the missing one"
expect 2 "check of a device" "$cli" check /dev/zero errors.qxa
grep -qF "/dev/zero is a device, not a regular file" "$work/stderr" || fail "the device was not refused: $(cat "$work/stderr")"
[ "$out" = "$(cat errors.expected)" ] || fail "the file after the device was not checked"
expect 2 "check without files" "$cli" check
expect 2 "check with an unknown option" "$cli" check --bogus errors.qxa
expect 2 "no command" "$cli"

# The sample project is free of errors.
expect 0 "check of the sample project" "$cli" check "$work/sdk/Projects/Asteroid Miner/Main.qxa" "$work/sdk/Projects/Asteroid Miner/Field.qxa"

# keywords: the first load builds the cache, the next one reads it.
expect 0 "first keywords load" "$cli" keywords
[ "$(printf '%s\n' "$out" | head -2)" = $'Current Process: Flushing existing cache\nCurrent Process: Creating keywords' ] ||
  fail "first load did not build: $out"
printf '%s\n' "$out" | grep -qx "Current File: CORE.INI" || fail "CORE.INI was not read"
[ -f "$work/bin/Syntax/Qubrix Professional.cache" ] || fail "no cache beside the program"
expect 0 "second keywords load" "$cli" keywords
[ -z "$out" ] || fail "a current cache was rebuilt: $out"

# Every command the sample project uses is a keyword.
for command in "SET DISPLAY MODE" "SYNC ON" "SYNC RATE" SYNC PRINT DO LOOP CLS TEXT 'STR$' IF THEN ESCAPEKEY EXIT \
  END FUNCTION ENDFUNCTION LEFTKEY RIGHTKEY UPKEY DOWNKEY LOCAL AS INTEGER FLOAT FOR TO NEXT CIRCLE SIN REMSTART \
  REMEND "#CONSTANT" TYPE ENDTYPE GLOBAL; do
  lower="$(printf '%s' "$command" | tr 'A-Z' 'a-z')"
  expect 0 "lookup of $command" "$cli" keywords --lookup "$lower (1)"
  [ "$(printf '%s' "$out" | cut -f1)" = "$command" ] || fail "lookup of $command gave: $out"
done
expect 0 "lookup" "$cli" keywords --lookup "play sound 1"
[ "$out" = $'PLAY SOUND\tSound Number\tcommands\\sound\\play sound.htm' ] || fail "lookup line: $out"
expect 1 "lookup of no keyword" "$cli" keywords --lookup "speed = 1"
expect 2 "lookup without text" "$cli" keywords --lookup

# Every help page the keyword files name exists (paths in them are Windows paths).
while IFS='=' read -r keyword page rest; do
  case "$keyword" in ''|'['*) continue ;; esac
  page="${page//\\//}"
  [ -f "$work/sdk/Help/${page%$'\r'}" ] || fail "help page of $keyword missing: $page"
done < <(cat "$work"/sdk/Editor/Keywords/*.ini)
for page in main.htm commands/core/dim.htm "commands/core/#constant.htm" commands/core/goto.htm; do
  [ -f "$work/sdk/Help/$page" ] || fail "help page $page missing"
done

# A folder without keyword files (a mistyped --install) is refused and leaves the cache alone.
cache="$work/bin/Syntax/Qubrix Professional.cache"
cache_before="$(cat "$cache")"
for action in "" --rebuild; do
  expect 2 "keywords of a folder without keyword files $action" "$cli" keywords --install "$work/nonexistent" $action
  grep -qF "$work/nonexistent/ holds no keyword files" "$work/stderr" || fail "no reason given: $(cat "$work/stderr")"
  [ "$(cat "$cache")" = "$cache_before" ] || fail "the cache was replaced by keywords --install $work/nonexistent $action"
done

# --install points at another installation for this run; --rebuild builds whatever the cache says.
mkdir -p "$work/other/Editor/Keywords"
printf 'Halt==\r\n' >"$work/other/Editor/Keywords/extra.ini"
expect 0 "rebuild of another installation" "$cli" keywords --install "$work/other" --rebuild --lookup "halt"
[ "$(printf '%s\n' "$out" | tail -1)" = $'HALT\t\tmain.htm' ] || fail "rebuild and lookup: $out"
printf '%s\n' "$out" | grep -qx "Current Line: 1" || fail "the line count was not printed: $out"

[ "$failures" -eq 0 ] && echo "all language CLI checks passed"
exit $((failures > 0))
