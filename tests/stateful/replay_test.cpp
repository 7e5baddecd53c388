// Short replays of sequences the random test found, each a fixed case of its own.
#include <gtest/gtest.h>

#include "tests/stateful/steps.h"

namespace stateful {
namespace {

[[maybe_unused]] void Replay(const std::vector<Action>& actions) {
    CaseModel model = StartingCase();
    Person person(model);
    person.OpenReleaseForm();
    model.formOpen = true;
    model.Show(0);
    int step = 0;
    for (const Action& action : actions) {
        ++step;
        std::vector<std::string> problems = TakeStep(action, model, person);
        std::string text;
        for (const std::string& problem : problems)
            text += problem + "\n";
        ASSERT_TRUE(problems.empty()) << "step " << step << ":\n" << text;
    }
}

}  // namespace
}  // namespace stateful
