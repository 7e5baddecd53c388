// Fixed sequences through the dilution run's choices on the release form (the run box, the
// industry category's analysis, the gaging station), each ending in a results run whose dilution
// pages and report parts are checked against the test's own working of the dilution model; and
// the sequences the random test found there.
#include "tests/stateful/replay.h"

namespace stateful {
namespace {

// Release 1 of the starting case is a water release at the demonstration facility; release 2 is
// empty until a step gives it water.
const Replayed kDilutionCases[] = {
    {"the facility's first station, both report formats",
     {{Act::RunResults, 1, Edit::Water, "", ""}, {Act::RunResults, 1, Edit::Water, "Word", ""}}},
    {"the second station chosen for the facility",
     {{Act::ChooseStation, 1, Edit::Water, "", ""}, {Act::RunResults, 1, Edit::Water, "", ""}}},
    {"the second station, then the first again",
     {{Act::ChooseStation, 1, Edit::Water, "", ""},
      {Act::AddRelease, 1, Edit::Water, "", ""},
      {Act::ClickRelease, 1, Edit::Water, "", ""},
      {Act::ChooseStation, 0, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""}}},
    {"an industry category of fifteen facilities, average then high-end",
     {{Act::AddRelease, 1, Edit::Water, "", ""},
      {Act::TickWater, 13, Edit::Water, "12.5", "250"},
      {Act::RunResults, 1, Edit::Water, "", ""},
      {Act::ChooseAnalysis, 1, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "Word", ""}}},
    {"the high-end analysis kept through another release and a reopened form",
     {{Act::AddRelease, 1, Edit::Water, "", ""},
      {Act::TickWater, 25, Edit::Water, "40", "365"},
      {Act::ChooseAnalysis, 1, Edit::Water, "", ""},
      {Act::ClickRelease, 1, Edit::Water, "", ""},
      {Act::CloseForm, 1, Edit::Water, "", ""},
      {Act::OpenForm, 1, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""}}},
    {"the dilution run left out of release 1 and included again",
     {{Act::ClickPdmBox, 1, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""},
      {Act::ClickPdmBox, 1, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""}}},
    {"the dilution run left out, the form closed and opened again",
     {{Act::AddRelease, 1, Edit::Water, "", ""},
      {Act::TickWater, 7, Edit::Water, "5", "100"},
      {Act::ClickPdmBox, 1, Edit::Water, "", ""},
      {Act::CloseForm, 1, Edit::Water, "", ""},
      {Act::OpenForm, 1, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""}}},
    {"the release left out of the dilution run deleted: the next one takes its place",
     {{Act::AddRelease, 1, Edit::Water, "", ""},
      {Act::TickWater, 15, Edit::Water, "2", "30"},
      {Act::ClickRelease, 1, Edit::Water, "", ""},
      {Act::ClickPdmBox, 1, Edit::Water, "", ""},
      {Act::DeleteRelease, 1, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""}}},
};

// Found by the random test: a new release made after the high-end analysis was chosen holds the
// high-end choice, as its page shows it; the model had given it the average one.
TEST(StatefulDilutionReplay, ANewReleaseKeepsTheAnalysisChosenLast) {
    Replay({{Act::AddRelease, 1, Edit::Water, "", ""},
            {Act::TickWater, 7, Edit::Water, "2", "100"},
            {Act::ChooseAnalysis, 1, Edit::Water, "", ""},
            {Act::AddRelease, 1, Edit::Water, "", ""},
            {Act::TickWater, 25, Edit::Water, "5", "250"},
            {Act::RunResults, 1, Edit::Water, "", ""}});
}

TEST(StatefulDilutionReplay, DaysExceededAtTheirPlaces) {
    for (const Replayed& replayed : kDilutionCases) {
        SCOPED_TRACE(replayed.found);
        Replay(replayed.actions);
    }
}

}  // namespace
}  // namespace stateful
