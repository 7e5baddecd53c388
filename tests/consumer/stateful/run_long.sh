#!/bin/bash
# Runs the stateful random test of the consumer program with fresh seeds for as long as asked,
# printing after each batch how many sequences and steps ran, and every failing seed with the
# short replay it shrank to.
#   tests/consumer/stateful/run_long.sh MINUTES [BUILD_DIR] [LOG]
# The test binary is copied first, so that a rebuild meanwhile does not change what runs.
set -u
minutes=${1:?usage: run_long.sh MINUTES [BUILD_DIR] [LOG]}
here=$(cd "$(dirname "$0")/../../.." && pwd)
build=${2:-$here/build-test}
log=${3:-/dev/stdout}
program=$build/tests/consumer_stateful_tests
[ -x "$program" ] || { echo "no $program: build the target consumer_stateful_tests first" >&2; exit 2; }
work=$(mktemp -d /tmp/consumer-stateful-long-XXXXXX)
cp "$program" "$work/consumer_stateful_tests"
export QT_QPA_PLATFORM=offscreen OMBRIX_PROGRAM_DIR=$(cd "$build/program" && pwd)
export LSAN_OPTIONS=suppressions=$here/tests/lsan.supp:print_suppressions=0
end=$(( $(date +%s) + minutes * 60 ))
sequences=0 steps=0 batches=0 failures=0
output=$work/output
# Its own scratch folder: the suite may run beside it.
export OMBRIX_TEST_SCRATCH=$work/scratch
mkdir -p "$OMBRIX_TEST_SCRATCH"
while [ "$(date +%s)" -lt "$end" ]; do
  seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
  RC_PARAMS="seed=$seed max_success=40 max_size=60" "$work/consumer_stateful_tests" \
    --gtest_filter='ConsumerStateful.*' >"$output" 2>&1
  status=$?
  batches=$((batches + 1))
  counts=$(grep -o 'stateful: [0-9]* sequences, [0-9]* steps' "$output" | tail -1)
  sequences=$((sequences + $(echo "$counts" | awk '{print $2+0}')))
  steps=$((steps + $(echo "$counts" | awk '{print $4+0}')))
  if [ "$status" -ne 0 ]; then
    failures=$((failures + 1))
    {
      echo "FAILING SEED $seed (status $status, $(date +%H:%M:%S)):"
      sed -n '/Falsifiable/,$p' "$output" | grep -v '^$\|propagateSizeHints\|does not support raise()'
      grep -m1 'ERROR: AddressSanitizer\|runtime error' "$output"
      echo "=== end of seed $seed"
    } >>"$log"
  fi
  echo "$(date +%H:%M:%S) batches $batches, sequences $sequences, steps $steps, failing seeds $failures" >>"$log"
done
echo "done: batches $batches, sequences $sequences, steps $steps, failing seeds $failures" >>"$log"
rm -rf "$work"
[ "$failures" -eq 0 ]
