#!/bin/bash
# Runs the stateful random test with fresh seeds for as long as asked, and prints the running
# count of sequences and steps and every failing seed with its run's whole output (the shrunk
# replay, or, when the shrinking budget was spent, the shortest failing sequence found).
#   tests/stateful/run_long.sh MINUTES [BUILD_FOLDER] [LOG]
# The test binary is copied first, so that a rebuild meanwhile does not change what runs.
set -u
minutes=${1:?usage: run_long.sh MINUTES [BUILD_FOLDER] [LOG]}
build=${2:-$(dirname "$0")/../../build-test}
log=${3:-/dev/stdout}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/stateful-long-XXXXXX)
cp "$build/tests/stateful_tests" "$work/stateful_tests"
export QT_QPA_PLATFORM=offscreen
export OMBRIX_PROGRAM_DIR=$(cd "$build/program" && pwd)
export LSAN_OPTIONS=suppressions=$source_dir/tests/lsan.supp:print_suppressions=0
end=$(( $(date +%s) + minutes * 60 ))
sequences=0 steps=0 runs=0 failures=0
while [ "$(date +%s)" -lt "$end" ]; do
    seed=$(( (RANDOM << 15 | RANDOM) + 1 ))
    out=$(RC_PARAMS="seed=$seed max_success=20 max_size=60" \
          "$work/stateful_tests" --gtest_filter='StatefulRandom.*' 2>&1)
    status=$?
    tally=$(grep -o 'stateful tally: sequences [0-9]* steps [0-9]*' <<<"$out" | tail -1)
    sequences=$(( sequences + $(awk '{print $4}' <<<"${tally:-x x x 0 x 0}") ))
    steps=$(( steps + $(awk '{print $6}' <<<"${tally:-x x x 0 x 0}") ))
    runs=$(( runs + 1 ))
    if [ $status -ne 0 ]; then
        failures=$(( failures + 1 ))
        {
            echo "=== failing seed $seed ($(date +%H:%M:%S))"
            grep -v 'propagateSizeHints\|does not support raise()' <<<"$out"
            echo "=== end of seed $seed"
        } >>"$log"
    fi
    echo "$(date +%H:%M:%S) runs $runs sequences $sequences steps $steps failing seeds $failures" >>"$log"
done
echo "done: runs $runs sequences $sequences steps $steps failing seeds $failures" >>"$log"
rm -rf "$work"
