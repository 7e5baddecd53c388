#!/bin/bash
# Runs the stateful random test of the consumer program with fresh seeds for as long as asked,
# printing after each batch how many sequences and steps ran, and every failing seed with the
# short replay it shrank to.
#   tests/consumer/stateful/run_long.sh MINUTES [BUILD_DIR]
set -u
minutes=${1:?usage: run_long.sh MINUTES [BUILD_DIR]}
here=$(cd "$(dirname "$0")/../../.." && pwd)
build=${2:-$here/build-test}
program=$build/tests/consumer_stateful_tests
[ -x "$program" ] || { echo "no $program: build the target consumer_stateful_tests first" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen OMBRIX_PROGRAM_DIR=$build/program
export LSAN_OPTIONS=suppressions=$here/tests/lsan.supp:print_suppressions=0
end=$(( $(date +%s) + minutes * 60 ))
sequences=0 steps=0 batches=0 failures=0
output=$(mktemp)
# Its own scratch folder: the suite may run beside it.
export OMBRIX_TEST_SCRATCH=$(mktemp -d)
while [ "$(date +%s)" -lt "$end" ]; do
  seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
  RC_PARAMS="seed=$seed max_success=40 max_size=60" "$program" \
    --gtest_filter='ConsumerStateful.*' >"$output" 2>&1
  status=$?
  batches=$((batches + 1))
  counts=$(grep -o 'stateful: [0-9]* sequences, [0-9]* steps' "$output" | tail -1)
  sequences=$((sequences + $(echo "$counts" | awk '{print $2+0}')))
  steps=$((steps + $(echo "$counts" | awk '{print $4+0}')))
  if [ "$status" -ne 0 ]; then
    failures=$((failures + 1))
    echo "FAILING SEED $seed (status $status):"
    sed -n '/Falsifiable/,/^Log:/p' "$output" | grep -v '^std::vector\|^Log:\|^$'
    grep -m1 'ERROR: AddressSanitizer\|runtime error' "$output"
  fi
  echo "$(date +%H:%M:%S) batches $batches, sequences $sequences, steps $steps, failing seeds $failures"
done
rm -rf "$output" "$OMBRIX_TEST_SCRATCH"
[ "$failures" -eq 0 ]
