// A sequence of a person's actions run in a program process of its own, started afresh: nothing
// an earlier sequence left in the program (its globals, the positions of its tables, its
// snapshot of a chemical) reaches it, so a failure found in a long run is the same failure when
// its seed or replay runs alone.
#pragma once

#include <string>
#include <vector>

#include "tests/stateful/steps.h"

namespace stateful {

// One action a line: its act, row, edit, text and second text, separated by tabs.
std::string ActionsText(const std::vector<Action>& actions);
// The actions of ActionsText; false (and why) for a line that names no act or edit.
bool ReadActions(const std::string& text, std::vector<Action>& actions, std::string& why);

struct SequenceRun {
    int steps = 0;         // steps taken before the first problem, that step included
    bool passed = false;   // every step's checks passed
    std::string problems;  // the failing step, its action and what was found; or how the
                           // process ended when it never said
};

// The actions run from the starting case by a new process of this test program (its test
// entry RunsTheActionsOfItsFile), which stops at the first step with a problem.
SequenceRun RunInOwnProcess(const std::vector<Action>& actions);

// What the entry of the new process does: the actions of the file run, and the steps taken and
// the problems found written to the other file. False when a step found a problem.
bool RunActionsOfFile(const std::string& actionsPath, const std::string& resultPath);

}  // namespace stateful
