# The checks that the ordwell-cli tests share; sourced after $work (a scratch folder) is set.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# expect STATUS DESCRIPTION COMMAND...: runs the command, keeps its output in $out and its errors in
# $err, and checks its exit status.
expect() {
  local want="$1" what="$2"
  shift 2
  out="$("$@" 2>"$work/stderr")"
  local got=$?
  err="$(cat "$work/stderr")"
  [ "$got" -eq "$want" ] || fail "$what: exit status $got, expected $want ($err)"
}
