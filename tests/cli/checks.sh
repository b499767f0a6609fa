# The checks the end-to-end scripts share; source it, then count on $failures.
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

expect_line() {  # expect_line OUTPUT LINE
  grep -qxF -- "$2" <<<"$1" || fail "expected the line '$2' in:
$1"
}

# expect STATUS DESCRIPTION COMMAND...: runs the command, keeps its output in $out and its errors in
# $err (through $work/stderr, so $work must be a scratch folder), and checks its exit status.
expect() {
  local want="$1" what="$2"
  shift 2
  out="$("$@" 2>"$work/stderr")"
  local got=$?
  err="$(cat "$work/stderr")"
  [ "$got" -eq "$want" ] || fail "$what: exit status $got, expected $want ($err)"
}
