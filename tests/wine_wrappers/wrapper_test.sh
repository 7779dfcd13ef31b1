#!/bin/bash
# The verdict of a Wine test wrapper (wine-unit.sh or wine-fresh.sh) on the probe program's test
# cases, each run as CTest runs a discovered case, with GoogleTest's colours forced on and off: a
# passing case passes; a case that prints a failure and ends with 0 without GoogleTest's summary
# fails. A copy of the wrapper that cannot read that check (tests/support/gtest-summary.sh) fails
# even a passing case, and says why.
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

# The copy lies beside the wrapper: the build's other files are where it looks for them.
blind="$wrapper.no-summary"
sed 's|/tests/support/gtest-summary\.sh"|/tests/support/no-such-gtest-summary.sh"|' "$wrapper" >"$blind"
chmod +x "$blind"
if ! grep -q 'no-such-gtest-summary' "$blind"; then
  echo "WRONG: the wrapper does not read tests/support/gtest-summary.sh where this test expects it"
  status=1
else
  "$blind" "$probe" --gtest_filter=WrapperProbe.Passes </dev/null >"$log" 2>&1
  rc=$?
  if [ $rc -ne 0 ] && grep -q 'gtest-summary.sh could not be read' "$log"; then
    echo "ok: Passes fails when the wrapper cannot read its check (exit code $rc)"
  else
    echo "WRONG: Passes with a wrapper that cannot read its check ended with $rc; its output:"
    cat -v "$log"
    status=1
  fi
fi
rm -f "$log" "$blind"
exit $status
