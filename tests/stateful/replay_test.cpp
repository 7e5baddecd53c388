// Short replays of sequences the random test found, each a fixed case of its own.
#include <gtest/gtest.h>

#include "tests/stateful/steps.h"

namespace stateful {
namespace {

void Replay(const std::vector<Action>& actions) {
    CaseModel model = StartingCase();
    Person person(model);
    person.OpenReleaseForm();
    model.formOpen = true;
    model.Show(0);
    int step = 0;
    for (const Action& action : actions) {
        ++step;
        ASSERT_TRUE(ActionPossible(action, model)) << "step " << step << " cannot be taken";
        std::vector<std::string> problems = TakeStep(action, model, person);
        std::string text;
        for (const std::string& problem : problems)
            text += problem + "\n";
        ASSERT_TRUE(problems.empty()) << "step " << step << ":\n" << text;
    }
}

// Water ticked on a new release (its sludge worked and landfill ticked with it), landfill
// unticked, the next release: the row held the water's sludge and days without a landfill part.
TEST(StatefulReplay, AReleaseTakenOffLandfillStoresNoSludge) {
    Replay({{Act::DeleteRelease, 1, Edit::Landfill, "", ""},
            {Act::TickWater, 1, Edit::Water, "5", "30"},
            {Act::UntickLandfill, 1, Edit::Water, "", ""},
            {Act::AddRelease, 1, Edit::NonSludgeDays, "", ""}});
}

}  // namespace
}  // namespace stateful
