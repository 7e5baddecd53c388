// Carries out a sequence of a person's actions on the real consumer program, offscreen, and after
// each step holds what the program stored, showed, printed, documented and sent back to a model
// of the test's own.
#pragma once

#include <string>
#include <vector>

#include "tests/consumer/stateful/actions.h"

namespace consumer_stateful {

struct Outcome {
    std::string fault;  // empty when every check held
    int steps = 0;      // actions carried out
};

// Runs the actions in a fresh program folder: each start runs the program until an exit (or the
// end of the sequence, where the person closes the window); stops at the first fault.
Outcome RunActions(const std::vector<Action>& actions);

}  // namespace consumer_stateful
