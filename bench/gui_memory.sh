#!/usr/bin/env bash
# Resident memory of Ordwell holding one generated CR LF source file open and analysed for the Code
# View (400,000 lines unless LINES says otherwise). The program runs on the offscreen platform with
# a scratch home; its VmRSS is read once it has stayed the same for five seconds, with its peak.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORDWELL_BUILD_DIR:-$root/build}"
lines="${LINES:-400000}"
for program in ordwell ordwell_corpus; do
  [ -x "$build/bin/$program" ] || { echo "gui_memory: $build/bin/$program is missing; build it first" >&2; exit 2; }
done

work="$(mktemp -d)"
launch="$build/launch.cfg"  # without it the welcome page takes the front, and only the front file is analysed
made_launch=""
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  if [ -n "$made_launch" ]; then rm -f "$launch"; fi
  rm -rf "$work"
}
trap cleanup EXIT
if [ ! -e "$launch" ]; then
  printf '[LAUNCH FILES]\r\nIntroOn=No\r\n' > "$launch"
  made_launch=1
fi
"$build/bin/ordwell_corpus" "$work/src" 1 "$lines" > /dev/null
file="$work/src/module0.qxa"

HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_CACHE_HOME="$work/home/.cache" QT_QPA_PLATFORM=offscreen "$build/bin/ordwell" "$file" > /dev/null 2>&1 &
pid=$!

field() { awk -v key="$1:" '$1 == key { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
last="" same=0
for _ in $(seq 120); do
  sleep 1
  [ -e "/proc/$pid/status" ] || { echo "gui_memory: ordwell ended early" >&2; exit 1; }
  now="$(field VmRSS)"
  if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
  last="$now"
  [ "$same" -ge 5 ] && break
done
printf 'file: %s lines, %.1f MB\n' "$(wc -l < "$file")" "$(awk -v b="$(stat -c %s "$file")" 'BEGIN { print b / 1048576 }')"
printf 'resident, file open and analysed: %s MB (peak %s MB)\n' "$(field VmRSS)" "$(field VmHWM)"
printf 'load average: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
