#!/usr/bin/env bash
# End to end: ordwell-cli update against a real FTP server on the loopback address, with programs
# signed by the minisign program.
# usage: update_cli_test.sh ORDWELL-CLI PYTHON FTP-SERVER-SCRIPT
set -uo pipefail
cli_built="$1" python="$2" server_script="$3"

work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# A copy of the program keeps its settings and "Updates.txt" in the scratch folder.
mkdir -p "$work/bin" "$work/sdk/Editor" "$work/root/qxpro_updates/Editor" "$work/root/qxpro_updates/Compiler"
cp "$cli_built" "$work/bin/ordwell-cli"
cli="$work/bin/ordwell-cli"
updates="$work/root/qxpro_updates"

# The published updates: a text file in a sub-folder, a signed program and an unsigned one.
printf 'Keywords|Data|1.1|5 KB|keywords.txt|Editor\\core.ini|KW1\n' >"$updates/update.txt"
printf 'Tool|Program|2.0|1 KB|A new tool|Compiler\\tool|TOOL2\n' >>"$updates/update.txt"
printf 'Rogue|Program|6.6|1 KB|Not signed|Compiler\\rogue|ROGUE3\n' >>"$updates/update.txt"
printf 'Keywords for the new commands.\n' >"$updates/keywords.txt"
printf '[Core]\r\nPrint=print.htm=Text\r\n' >"$updates/Editor/core.ini"
printf '#!/bin/sh\necho tool\n' >"$updates/Compiler/tool"
printf '#!/bin/sh\necho rogue\n' >"$updates/Compiler/rogue"
(cd "$work" && minisign -G -W -p key.pub -s key.sec >/dev/null 2>&1 &&
  minisign -S -s key.sec -m "$updates/Compiler/tool" >/dev/null 2>&1) || { echo "FAIL: minisign is missing"; exit 1; }
key="$(cat "$work/key.pub")"
printf 'old keywords' >"$work/sdk/Editor/core.ini"

"$python" "$server_script" "$work/root" "$work/port" &
server_pid=$!
while [ ! -f "$work/port" ] && kill -0 "$server_pid" 2>/dev/null; do sleep 0.05; done
[ -f "$work/port" ] || { echo "FAIL: the FTP server did not start (is python3-pyftpdlib installed?)"; exit 1; }
url="ftp://127.0.0.1:$(cat "$work/port")/"

source "$(dirname "$0")/checks.sh"
update() { "$cli" update --install "$work/sdk" --public-key "$key" "$@"; }

expect 0 "list" update --server "$url" --list
[ "$out" = $'KW1\tKeywords\tData\t1.1\t5 KB\nTOOL2\tTool\tProgram\t2.0\t1 KB\nROGUE3\tRogue\tProgram\t6.6\t1 KB' ] ||
  fail "list output:"$'\n'"$out"
expect 0 "no choice lists" update --server "$url"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 3 ] || fail "no choice did not list: $out"

# Arguments and connections.
expect 2 "no server configured" update --list
[[ "$err" == *"Could not connect to update server"* ]] || fail "no connection message: $err"
expect 2 "unreachable server" update --server "ftp://127.0.0.1:1/" --list
expect 2 "unknown option" update --server "$url" --bogus
expect 2 "list and all" update --server "$url" --list --all
expect 2 "missing value" update --server
expect 2 "a public key that is none" "$cli" update --server "$url" --public-key "RWQnot-a-key" --list
expect 2 "an identifier the server does not offer" update --server "$url" NOPE
[ ! -f "$work/bin/Updates.txt" ] || fail "a refused call recorded something"

# One update by identifier: installed, the old file kept as .bak, recorded beside the program.
expect 0 "install KW1" update --server "$url" KW1
[ "$(cat "$work/sdk/Editor/core.ini")" = "$(cat "$updates/Editor/core.ini")" ] || fail "core.ini not installed"
[ "$(cat "$work/sdk/Editor/core.ini.bak")" = "old keywords" ] || fail "no .bak beside core.ini"
[ "$(cat "$work/bin/Updates.txt")" = $'KW1\r' ] || fail "Updates.txt: $(cat -A "$work/bin/Updates.txt")"
[[ "$err" == *"Downloaded 0KB"* ]] || fail "no progress on standard error: $err"
[[ "$err" == *"The chosen updates were successfully installed"* ]] || fail "no success message: $err"
expect 0 "an installed identifier" update --server "$url" KW1
[[ "$err" == *"KW1 is installed already"* ]] || fail "installed identifier not told: $err"

# --all installs in list order and stops at the unsigned program.
expect 1 "install all" update --server "$url" --all
[ -x "$work/sdk/Compiler/tool" ] || fail "the signed program was not installed as a program"
[ ! -e "$work/sdk/Compiler/rogue" ] || fail "the unsigned program was installed"
[[ "$err" == *"The update process failed"* ]] || fail "no failure message: $err"
[[ "$err" == *"signature"* ]] || fail "the reason was not given: $err"
[ "$(tr -d '\r' <"$work/bin/Updates.txt")" = $'KW1\nTOOL2' ] || fail "Updates.txt after --all: $(cat "$work/bin/Updates.txt")"
ls "$work/sdk/Compiler" | grep -q '^\.' && fail "staged files left in the installation"

# The server from the settings file; another record file.
printf 'UpdateServer=%s\r\n' "$url" >"$work/bin/Halcyte Editor.cfg"
expect 0 "server from the settings" update --list
[ "$out" = $'ROGUE3\tRogue\tProgram\t6.6\t1 KB' ] || fail "list after installing: $out"
expect 0 "another record file" update --updates-file "$work/other.txt" --list
[ "$(printf '%s\n' "$out" | wc -l)" -eq 3 ] || fail "--updates-file ignored: $out"

# A signature by another key is refused as well.
(cd "$work" && mkdir other && minisign -G -W -p other/key.pub -s other/key.sec >/dev/null 2>&1 &&
  minisign -S -s other/key.sec -m "$updates/Compiler/rogue" >/dev/null 2>&1)
expect 1 "a foreign signature" update ROGUE3
[ ! -e "$work/sdk/Compiler/rogue" ] || fail "a program signed by another key was installed"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "update CLI: all passed"
