// A replay: a fixed sequence of a person's actions run from a fresh start of the program, as the
// random sequences run, and passed when every step's checks pass.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/stateful/sequence_process.h"
#include "tests/stateful/steps.h"

namespace stateful {

inline void Replay(const std::vector<Action>& actions) {
    const SequenceRun run = RunInOwnProcess(actions);
    ASSERT_TRUE(run.passed) << run.problems;
}

// A sequence and what it shows (the fault it found, or the case it stands for).
struct Replayed {
    const char* found;
    std::vector<Action> actions;
};

}  // namespace stateful
