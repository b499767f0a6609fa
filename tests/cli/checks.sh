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
