#!/bin/bash
# The verdict of a Wine test wrapper (wine-unit.sh or wine-fresh.sh) on the probe program's test
# cases, each run as CTest runs a discovered case, with GoogleTest's colours forced on and off: a
# passing case passes; a case that prints a failure and ends with 0 without GoogleTest's summary
# fails.
#   wrapper_test.sh WRAPPER PROBE
wrapper="$1"
probe="$2"
log=$(mktemp "${TMPDIR:-/tmp}/velor-wrapper-test.XXXXXX") || exit 1
status=0
# colour (GTEST_COLOR), test case, the wrapper's verdict
while read -r colour test verdict; do
  GTEST_COLOR="$colour" "$wrapper" "$probe" "--gtest_filter=WrapperProbe.$test" --gtest_also_run_disabled_tests \
    </dev/null >"$log" 2>&1
  rc=$?
  got=passes
  [ $rc -ne 0 ] && got=fails
  if [ "$got" = "$verdict" ]; then
    echo "ok: $test with GTEST_COLOR=$colour $got"
  else
    echo "WRONG: $test with GTEST_COLOR=$colour $got (exit code $rc), expected: $verdict; the wrapper's output:"
    cat -v "$log"
    status=1
  fi
done <<'CASES'
yes Passes                passes
no  Passes                passes
yes FailsThenEndsWithZero fails
no  FailsThenEndsWithZero fails
CASES
rm -f "$log"
exit $status
