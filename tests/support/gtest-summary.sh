#!/bin/bash
# Sourced by the Wine test wrappers, not run: the check that a GoogleTest run ended normally.

# summary_check RC OUT ARG...: prints RC, or 1 when a run of one test case (an ARG --gtest_filter=...)
# ended with 0 without GoogleTest's closing summary in its output OUT. A program that crashes under
# Wine (a stack overflow, say) can end with 0 after printing failures. The summary starts a line,
# after the colour escapes GoogleTest writes when GTEST_COLOR asks.
summary_check() {
  local rc="$1" out="$2" arg
  shift 2
  if [ "$rc" -eq 0 ]; then
    for arg in "$@"; do
      case "$arg" in
        --gtest_filter=*)
          if ! sed 's/\x1b\[[0-9;]*m//g' "$out" | grep -q '^\[  PASSED  \]'; then
            echo "--- the test program ended without GoogleTest's summary: it did not end normally" >&2
            rc=1
          fi ;;
      esac
    done
  fi
  echo "$rc"
}
