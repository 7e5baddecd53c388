// Short replays of sequences the random test found, each a fixed case of its own.
#include "tests/stateful/replay.h"

namespace stateful {
namespace {

// Sequences the random test shrank to, each the fault it found.
const Replayed kReplays[] = {
    {"water ticked on a new release (its sludge worked and landfill ticked with it), landfill "
     "unticked, the next release: the row held the water's sludge and days without a landfill "
     "part",
     {{Act::DeleteRelease, 1, Edit::Landfill, "", ""},
      {Act::TickWater, 0, Edit::Water, "5", "30"},
      {Act::UntickLandfill, 1, Edit::Water, "", ""},
      {Act::AddRelease, 1, Edit::NonSludgeDays, "", ""}}},
    {"an industry category, then \"Facility\" and a permit number typed: the row kept the "
     "category",
     {{Act::DeleteRelease, 1, Edit::Water, "", ""},
      {Act::TickWater, 7, Edit::Water, "12.5", "365"},
      {Act::ChooseSite, 0, Edit::Water, "", ""},
      {Act::TypeBodyWeight, 1, Edit::Water, "72.5", ""}}},
    {"\"Release activities completed?\" left release 1 as the working record of release 2: "
     "the water typed next on release 2 worked its sludge from release 1's water",
     {{Act::AddRelease, 1, Edit::Water, "", ""},
      {Act::TypeBodyWeight, 1, Edit::Water, "72.5", ""},
      {Act::TickWater, 7, Edit::WaterDays, "5", "365"},
      {Act::ClickRelease, 1, Edit::SludgeDays, "", ""}}},
    {"a refused store put the stored row back as the working record while the page kept the "
     "person's edits: the sludge days no longer followed the water days typed next",
     {{Act::Type, 1, Edit::Sludge, "0.37", ""},
      {Act::UntickWater, 1, Edit::Sites, "", ""},
      {Act::AddRelease, 1, Edit::NonSludgeDays, "", ""},
      {Act::TickWater, 15, Edit::Water, "5", "250"},
      {Act::AddRelease, 1, Edit::NonSludgeDays, "", ""}}},
    {"35 % of 2 kg/site/day, read back from the table as 0.7, was taken for a typed sludge: it "
     "no longer followed the water",
     {{Act::Type, 1, Edit::Water, "2", ""},
      {Act::CloseForm, 1, Edit::Sludge, "", ""},
      {Act::TypeAdsorption, 1, Edit::WaterDays, "35", ""},
      {Act::OpenForm, 1, Edit::NonSludgeDays, "", ""},
      {Act::Type, 1, Edit::Water, "5", ""},
      {Act::AddRelease, 1, Edit::Landfill, "", ""}}},
    {"landfill unticked on a water release, a new adsorption: the properties screen gave the "
     "release a sludge and sludge days again",
     {{Act::UntickLandfill, 1, Edit::SludgeDays, "", ""},
      {Act::CloseForm, 1, Edit::Sludge, "", ""},
      {Act::TypeAdsorption, 1, Edit::Sludge, "10", ""}}},
    {"sludge days typed, a new adsorption: the properties screen put the water days back",
     {{Act::Type, 1, Edit::SludgeDays, "150", ""},
      {Act::CloseForm, 1, Edit::SludgeDays, "", ""},
      {Act::TypeAdsorption, 1, Edit::Sites, "10", ""}}},
    {"landfill days typed, the landfill module switched off, the water unticked (its worked "
     "sludge gone to 0, so the landfill mark went) and ticked again: the model had cleared the "
     "typed days where the program keeps them (the module off)",
     {{Act::Type, 1, Edit::NonSludgeDays, "100", ""},
      {Act::Type, 1, Edit::Sites, "5", ""},
      {Act::ClickNoDose, 1, Edit::NonSludgeDays, "", ""},
      {Act::AddRelease, 1, Edit::Sites, "", ""},
      {Act::ClickRelease, 1, Edit::NonSludgeDays, "", ""},
      {Act::TypeBodyWeight, 1, Edit::StackDays, "72.5", ""},
      {Act::CloseForm, 1, Edit::Sites, "", ""},
      {Act::ToggleAirModule, 1, Edit::Fugitive, "", ""},
      {Act::ChooseAgeGroupOnMainPage, 2, Edit::Landfill, "", ""},
      {Act::ToggleFlushModule, 1, Edit::Water, "", ""},
      {Act::ChooseAgeGroupOnMainPage, 3, Edit::Stack, "", ""},
      {Act::ChooseAgeGroupOnMainPage, 2, Edit::Landfill, "", ""},
      {Act::ToggleAirModule, 1, Edit::Fugitive, "", ""},
      {Act::ChooseAgeGroupOnMainPage, 3, Edit::SludgeDays, "", ""},
      {Act::ToggleLandfillModule, 1, Edit::FugitiveDays, "", ""},
      {Act::ChooseChemical, 0, Edit::Stack, "", ""},
      {Act::ToggleFlushModule, 1, Edit::Sludge, "", ""},
      {Act::ToggleAirModule, 1, Edit::NonSludgeDays, "", ""},
      {Act::ToggleFlushModule, 1, Edit::Stack, "", ""},
      {Act::OpenForm, 1, Edit::Fugitive, "", ""},
      {Act::RunResults, 1, Edit::WaterDays, "", ""},
      {Act::Type, 1, Edit::Water, "2,5", ""},
      {Act::UntickWater, 1, Edit::FugitiveDays, "", ""},
      {Act::TickWater, 2, Edit::FugitiveDays, "12.5", "250"},
      {Act::RunResults, 1, Edit::Fugitive, "", ""}}},
    {"sludge days typed, the landfill module switched off, the water unticked (its worked sludge "
     "gone, so the landfill mark went), the module on, the water ticked again: the sludge came "
     "back and the program's tick of the landfill box replaced the days kept with the water days",
     {{Act::Type, 1, Edit::SludgeDays, "45", ""},
      {Act::CloseForm, 1, Edit::FugitiveDays, "", ""},
      {Act::ToggleLandfillModule, 1, Edit::Sludge, "", ""},
      {Act::OpenForm, 1, Edit::Landfill, "", ""},
      {Act::UntickWater, 1, Edit::NonSludgeDays, "", ""},
      {Act::CloseForm, 1, Edit::Fugitive, "", ""},
      {Act::ToggleLandfillModule, 1, Edit::Sludge, "", ""},
      {Act::OpenForm, 1, Edit::WaterDays, "", ""},
      {Act::TickWater, 25, Edit::WaterDays, "0.5", "250"}}},
    {"the water typed 0 took the worked sludge and the landfill part with its days; typed again, "
     "the sludge came back on the water days (the model had kept the days at 0)",
     {{Act::Type, 1, Edit::Water, "0", ""},
      {Act::Type, 1, Edit::Water, "5", ""},
      {Act::CloseForm, 1, Edit::Water, "", ""}}},
    {"a gaging station chosen, an industry category, the same facility typed again: the "
     "station had gone with the facility (the stored row was at a category), so the release "
     "starts at the reach's first; the model had kept the one chosen",
     {{Act::DeleteRelease, 2, Edit::WaterDays, "", ""},
      {Act::TickWater, 7, Edit::Fugitive, "2", "365"},
      {Act::UntickWater, 1, Edit::Water, "", ""},
      {Act::TickWater, 25, Edit::SludgeDays, "5", "30"},
      {Act::UntickWater, 1, Edit::FugitiveDays, "", ""},
      {Act::TickWater, 7, Edit::StackDays, "2", "30"},
      {Act::ChooseStation, 1, Edit::Sites, "", ""},
      {Act::ChooseSite, 13, Edit::Sludge, "", ""},
      {Act::ChooseSite, 0, Edit::Fugitive, "", ""},
      {Act::RunResults, 1, Edit::Landfill, "", ""}}},
};

TEST(StatefulReplay, SequencesTheRandomTestFound) {
    for (const Replayed& replayed : kReplays) {
        SCOPED_TRACE(replayed.found);
        Replay(replayed.actions);
    }
}

// A facility found by the search and double-clicked stored the whole release as the pages held
// it, before the person left it and without its checks (here a landfill amount without days,
// which the store refuses).
TEST(StatefulReplay, AFacilityDoubleClickedStoresNothingBeforeTheReleaseIsLeft) {
    Replay({{Act::Type, 1, Edit::Landfill, "12.5", ""},
            {Act::ChooseSite, -1, Edit::SludgeDays, "", ""}});
}

// Sequences through the age groups and the results run, each the fault it found.
const Replayed kAgeGroupReplays[] = {
    {"\"Child (age 6-10)\" and \"Continue\": the reload of the chemical put the adult's factors "
     "back under the child's group, and the run assessed the child with an adult's body weight",
     {{Act::ChooseAgeGroup, 2, Edit::Water, "", ""}, {Act::RunResults, 1, Edit::Water, "", ""}}},
    {"water ticked on release 2, then the age group and \"Continue\": the release was never "
     "stored and the typed water was lost without a word",
     {{Act::ClickRelease, 2, Edit::Water, "", ""},
      {Act::TickWater, 7, Edit::Water, "5", "250"},
      {Act::ChooseAgeGroup, 2, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""}}},
    {"the child chosen on release 2, which was then stored: its row took the child's factors "
     "under the adult's group",
     {{Act::ClickRelease, 2, Edit::Water, "", ""},
      {Act::ChooseAgeGroup, 2, Edit::Water, "", ""},
      {Act::ClickRelease, 2, Edit::Water, "", ""}}},
    {"the child chosen, the properties screen's commit: the further releases took the child's "
     "factors under the adult's group",
     {{Act::ChooseAgeGroup, 2, Edit::Landfill, "", ""},
      {Act::CloseForm, 1, Edit::Water, "", ""},
      {Act::ToggleWaterModule, 1, Edit::Sludge, "", ""}}},
    {"release 2 shown, the results run, water ticked on it: the run had left another release "
     "as the working record, and the water's sludge was worked from that one",
     {{Act::ClickRelease, 2, Edit::Sites, "", ""},
      {Act::RunResults, 1, Edit::Landfill, "", ""},
      {Act::TickWater, 0, Edit::WaterDays, "0.5", "250"},
      {Act::ClickRelease, 1, Edit::Water, "", ""}}},
};

// Found by the long run: the child chosen, release 2 clicked, the adult chosen and "Continue":
// as the release page came forward the list took the focus and stored release 2's page into
// release 1, whose water release, amounts, days and facility were lost.
TEST(StatefulReplay, AnAgeGroupChosenOnReleaseTwoKeepsReleaseOne) {
    Replay({{Act::ChooseAgeGroup, 2, Edit::Sites, "", ""},
            {Act::ClickRelease, 2, Edit::SludgeDays, "", ""},
            {Act::ChooseAgeGroup, 0, Edit::Water, "", ""}});
}

TEST(StatefulReplay, AgeGroupsAndResultsRuns) {
    for (const Replayed& replayed : kAgeGroupReplays) {
        SCOPED_TRACE(replayed.found);
        Replay(replayed.actions);
    }
}

// Sequences through both report formats, each the fault it found.
const Replayed kReportFormatReplays[] = {
    {"a run in the Word format, the child chosen, a run in the WordPerfect format (each format "
     "chosen on the main page, the release form closed and opened again): the form opened again "
     "took cancer and chronic doses from the main page for the child, and the run assessed the "
     "child's lifetime doses",
     {{Act::RunResults, 1, Edit::Water, "Word", ""},
      {Act::ChooseAgeGroup, 2, Edit::WaterDays, "", ""},
      {Act::RunResults, 0, Edit::SludgeDays, "", ""}}},
    {"the child chosen and run, the adult chosen again, release 1 deleted, the form closed and "
     "opened again, run: the adult's landfill LADD and LADC were shown as not assessed",
     {{Act::ChooseAgeGroup, 2, Edit::NonSludgeDays, "", ""},
      {Act::ClickRelease, 2, Edit::Water, "", ""},
      {Act::TickLandfill, 1, Edit::WaterDays, "12.5", "250"},
      {Act::RunResults, 1, Edit::Sludge, "", ""},
      {Act::ChooseAgeGroup, 0, Edit::Landfill, "", ""},
      {Act::DeleteRelease, 1, Edit::Landfill, "", ""},
      {Act::CloseForm, 1, Edit::WaterDays, "", ""},
      {Act::OpenForm, 1, Edit::Landfill, "", ""},
      {Act::RunResults, 1, Edit::WaterDays, "", ""}}},
};

TEST(StatefulReplay, ReportFormats) {
    for (const Replayed& replayed : kReportFormatReplays) {
        SCOPED_TRACE(replayed.found);
        Replay(replayed.actions);
    }
}

// Air releases and the predictor's answers, each followed through what can change after it.
const Replayed kAirReplays[] = {
    {"an answer, then the days of both sources changed and stored, then the run",
     {{Act::TickAir, 3, Edit::Water, "2", "100"},
      {Act::RerunPredictor, 1, Edit::Water, "", ""},
      {Act::Type, 1, Edit::StackDays, "250", ""},
      {Act::ClickRelease, 2, Edit::Water, "", ""},
      {Act::ClickRelease, 1, Edit::Water, "", ""},
      {Act::Type, 1, Edit::FugitiveDays, "30", ""},
      {Act::RunResults, 1, Edit::Water, "", ""}}},
    {"the stack amount changed after the answer: the person is kept on the release until the "
     "predictor runs again",
     {{Act::TickAir, 3, Edit::Water, "2", "100"},
      {Act::RerunPredictor, 0, Edit::Water, "", ""},
      {Act::Type, 1, Edit::Stack, "12.5", ""},
      {Act::ClickRelease, 2, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""},
      {Act::RerunPredictor, 2, Edit::Water, "", ""},
      {Act::ClickRelease, 2, Edit::Water, "", ""}}},
    {"the number of sites changed after the answer, ambient air unticked",
     {{Act::TickAir, 1, Edit::Water, "5", "365"},
      {Act::RerunPredictor, 1, Edit::Water, "", ""},
      {Act::Type, 1, Edit::Sites, "2", ""},
      {Act::AddRelease, 1, Edit::Water, "", ""},
      {Act::UntickAir, 1, Edit::Water, "", ""},
      {Act::ClickRelease, 2, Edit::Water, "", ""}}},
    {"the other chemical's air release run for a child",
     {{Act::CloseForm, 1, Edit::Water, "", ""},
      {Act::ChooseChemical, 1, Edit::Water, "", ""},
      {Act::OpenForm, 1, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""},
      {Act::ChooseAgeGroup, 2, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""}}},
    {"the removals changed on the properties screen, a removal of all refused",
     {{Act::CloseForm, 1, Edit::Water, "", ""},
      {Act::ChooseChemical, 1, Edit::Water, "", ""},
      {Act::TypeRemoval, 0, Edit::Water, "50", ""},
      {Act::TypeRemoval, 1, Edit::Water, "100", ""},
      {Act::TypeRemoval, 1, Edit::Water, "80", ""},
      {Act::OpenForm, 1, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""},
      {Act::ClickRelease, 2, Edit::Water, "", ""},
      {Act::RerunPredictor, 0, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""}}},
    {"the ambient air module switched off and on again",
     {{Act::CloseForm, 1, Edit::Water, "", ""},
      {Act::ChooseChemical, 1, Edit::Water, "", ""},
      {Act::ToggleAirModule, 1, Edit::Water, "", ""},
      {Act::OpenForm, 1, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""},
      {Act::CloseForm, 1, Edit::Water, "", ""},
      {Act::ToggleAirModule, 1, Edit::Water, "", ""},
      {Act::OpenForm, 1, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""}}},
};

// The predictor answers with concentrations the table cannot keep to every digit; the days of
// both sources are changed after the answer and the release left by each way a store is made,
// then the days changed once more and the release left again: each store scales the stored
// concentrations to the days once. The answer read back a little different from the table was
// taken for concentrations set with the store, and the new days were not followed; and a store
// that kept the person on the same page left the old concentrations shown, which the next store
// of the page put back over the scaled ones.
TEST(StatefulReplay, DaysChangedAfterTheAnswerAreFollowedByEveryStore) {
    const std::vector<Action> answered = {{Act::TickAir, 3, Edit::Water, "2", "100"},
                                          {Act::RerunPredictor, 1, Edit::Water, "", ""},
                                          {Act::Type, 1, Edit::StackDays, "250", ""},
                                          {Act::Type, 1, Edit::FugitiveDays, "30", ""}};
    const struct {
        const char* path;
        std::vector<Action> actions, again;
    } paths[] = {
        {"another release clicked",
         {{Act::ClickRelease, 2, Edit::Water, "", ""}, {Act::ClickRelease, 1, Edit::Water, "", ""}},
         {{Act::ClickRelease, 2, Edit::Water, "", ""}}},
        {"a release added",
         {{Act::AddRelease, 1, Edit::Water, "", ""}, {Act::ClickRelease, 1, Edit::Water, "", ""}},
         {{Act::AddRelease, 1, Edit::Water, "", ""}}},
        {"the close box",
         {{Act::CloseForm, 1, Edit::Water, "", ""}, {Act::OpenForm, 1, Edit::Water, "", ""}},
         {{Act::CloseForm, 1, Edit::Water, "", ""}, {Act::OpenForm, 1, Edit::Water, "", ""}}},
        {"\"Release activities completed?\"",
         {{Act::TypeBodyWeight, 1, Edit::Water, "65", ""}},
         {{Act::TypeBodyWeight, 1, Edit::Water, "80", ""}}},
        {"an age group and \"Continue\"",
         {{Act::ChooseAgeGroup, 2, Edit::Water, "", ""}},
         {{Act::ChooseAgeGroup, 0, Edit::Water, "", ""}}},
        {"the results run",
         {{Act::RunResults, 1, Edit::Water, "", ""}},
         {{Act::RunResults, 1, Edit::Water, "", ""}}},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.path);
        std::vector<Action> actions = answered;
        actions.insert(actions.end(), path.actions.begin(), path.actions.end());
        actions.push_back({Act::Type, 1, Edit::StackDays, "365", ""});
        actions.push_back({Act::Type, 1, Edit::FugitiveDays, "45", ""});
        actions.insert(actions.end(), path.again.begin(), path.again.end());
        actions.push_back({Act::RunResults, 1, Edit::Water, "", ""});
        Replay(actions);
    }
}

// A removal of all typed on the properties screen and left with Enter, which presses "Select This
// Chemical ID" without leaving the field: the commit stored the removal the field's own check
// refuses when it is left, and scaled every release's concentrations to nothing.
TEST(StatefulReplay, ARemovalOfAllLeftWithEnterIsRefused) {
    for (const int source : {0, 1}) {
        SCOPED_TRACE(source == 0 ? "stack" : "fugitive");
        Replay({{Act::CloseForm, 1, Edit::Water, "", ""},
                {Act::ChooseChemical, 1, Edit::Water, "", ""},
                {Act::TypeRemoval, source, Edit::Water, "100", "Enter"},
                {Act::TypeRemoval, source, Edit::Water, "50", "Enter"},
                {Act::OpenForm, 1, Edit::Water, "", ""},
                {Act::RunResults, 1, Edit::Water, "", ""}});
    }
}

// The maximum 24-hour concentration boxes take no typing; a person may still click into one and
// leave it. Each visited after the stack amount was changed (which needs the predictor again).
TEST(StatefulReplay, AVisitedConcentrationBoxChangesNothing) {
    for (const int box : {0, 1}) {
        SCOPED_TRACE(box == 0 ? "stack box" : "fugitive box");
        Replay({{Act::TickAir, 3, Edit::Water, "2", "100"},
                {Act::RerunPredictor, 0, Edit::Water, "", ""},
                {Act::Type, 1, Edit::Stack, "5", ""},
                {Act::VisitAirBox, box, Edit::Water, "", ""},
                {Act::ClickRelease, 2, Edit::Water, "", ""},
                {Act::RerunPredictor, 1, Edit::Water, "", ""},
                {Act::VisitAirBox, box, Edit::Water, "", ""},
                {Act::ClickRelease, 2, Edit::Water, "", ""}});
    }
}

TEST(StatefulReplay, AirReleasesAndThePredictor) {
    for (const Replayed& replayed : kAirReplays) {
        SCOPED_TRACE(replayed.found);
        Replay(replayed.actions);
    }
}

// Two air releases and two releases at industry categories of one chemical, run in both report
// formats: every release's page printed and its report parts read, each value at its release,
// part and label, so that a value shown for another release or under another label is seen.
TEST(StatefulReplay, AirAndCategoryReleasesEachAtTheirPlaces) {
    Replay({{Act::TickAir, 3, Edit::Water, "2", "100"},
            {Act::RerunPredictor, 1, Edit::Water, "", ""},
            {Act::ClickRelease, 2, Edit::Water, "", ""},
            {Act::TickWater, 7, Edit::Water, "5", "250"},
            {Act::TickAir, 3, Edit::Water, "12.5", "250"},
            {Act::RerunPredictor, 2, Edit::Water, "", ""},
            {Act::AddRelease, 1, Edit::Water, "", ""},
            {Act::TickWater, 13, Edit::Water, "2", "365"},
            {Act::RunResults, 1, Edit::Water, "", ""},
            {Act::RunResults, 1, Edit::Water, "Word", ""}});
}

// Beside the release at the river facility, one at the facility on a lake (its one dilution
// factor the acute one, which the chronic follows) and one at the facility on a bay (the chronic
// factor only, the acute 1), run in both report formats: each is listed on the lake page, not the
// river's, with its concentrations and fish doses worked from its plant flow and dilution
// factors, on the page, the printed page and its report part, each at its place. Then release 1
// moved to the bay and release 3 to the river: each is assessed where it now discharges.
TEST(StatefulReplay, LakeAndBayReleasesEachAtTheirPlaces) {
    Replay({{Act::ClickRelease, 2, Edit::Water, "", ""},
            {Act::TickWater, -3, Edit::Water, "5", "250"},
            {Act::AddRelease, 1, Edit::Water, "", ""},
            {Act::TickWater, -4, Edit::Water, "2", "100"},
            {Act::RunResults, 1, Edit::Water, "", ""},
            {Act::RunResults, 1, Edit::Water, "Word", ""},
            {Act::ChooseSite, -4, Edit::Water, "", ""},
            {Act::ClickRelease, 3, Edit::Water, "", ""},
            {Act::ChooseSite, 0, Edit::Water, "", ""},
            {Act::RunResults, 1, Edit::Water, "", ""}});
}

// Found by the long run: the child chosen on release 2 while its air part lacks concentrations
// ("Continue" keeps the person there with the reminder), the air unticked, the adult chosen and
// "Continue": release 2 was stored with the adult group's factors from the table (body weight 80,
// inhalation 0.6604) while release 1, already adult, kept the factors it had (70 and 1), so the
// releases of one chemical were assessed with different factors.
TEST(StatefulReplay, AnAgeGroupChosenAgainGivesEveryReleaseItsFactors) {
    Replay({{Act::ClickRelease, 2, Edit::Water, "", ""},
            {Act::TickAir, 1, Edit::Landfill, "5", "365"},
            {Act::ChooseAgeGroup, 2, Edit::Landfill, "", ""},
            {Act::UntickAir, 1, Edit::Fugitive, "", ""},
            {Act::ChooseAgeGroup, 0, Edit::Water, "", ""}});
}

// Found by the long run, the same family as the one above: the child chosen on release 2 while
// its air part lacks concentrations ("Continue" keeps the person there with the reminder), then
// the form closed and opened again, by its close box or by a results run in the other report
// format (the format is chosen on the main page): releases 1 and 2 were stored with the adult
// group's table factors (body weight 80, inhalation 0.6604) over the chemical's own 70 and 1.
TEST(StatefulReplay, TheFormOpenedAgainKeepsTheChemicalsFactors) {
    const std::vector<std::vector<Action>> replays = {
        {{Act::ClickRelease, 2, Edit::Landfill, "", ""},
         {Act::TickAir, 1, Edit::Sludge, "12.5", "100"},
         {Act::ChooseAgeGroup, 2, Edit::SludgeDays, "", ""},
         {Act::RunResults, 1, Edit::Sludge, "Word", ""}},
        {{Act::ClickRelease, 2, Edit::Water, "", ""},
         {Act::TickAir, 1, Edit::Water, "5", "250"},
         {Act::ChooseAgeGroup, 2, Edit::Water, "", ""},
         {Act::CloseForm, 1, Edit::Water, "", ""},
         {Act::OpenForm, 1, Edit::Water, "", ""}},
    };
    for (const std::vector<Action>& actions : replays)
        Replay(actions);
}

// The age group as a person chooses it, on the main page with the release form closed, and
// changed back: release 1 takes the group's factors at once, every release at the results run,
// and a child's report holds acute doses only.
TEST(StatefulReplay, TheMainPagesAgeGroupReachesEveryRelease) {
    Replay({{Act::CloseForm, 1, Edit::Water, "", ""},
            {Act::ChooseAgeGroupOnMainPage, 2, Edit::Water, "", ""},
            {Act::OpenForm, 1, Edit::Water, "", ""},
            {Act::ClickRelease, 2, Edit::Water, "", ""},
            {Act::RunResults, 1, Edit::Water, "", ""},
            {Act::CloseForm, 1, Edit::Water, "", ""},
            {Act::ChooseAgeGroupOnMainPage, 0, Edit::Water, "", ""},
            {Act::OpenForm, 1, Edit::Water, "", ""},
            {Act::RunResults, 1, Edit::Water, "Word", ""}});
}


// The properties screen's chemical values and landfill module, and the no-dose boxes, through
// results runs: the doses follow the typed values, a part without doses and a module switched
// off are listed nowhere, and the module switched on again shows the landfill part as stored.
TEST(StatefulReplay, PropertiesModulesAndNoDoseBoxes) {
    Replay({{Act::ClickNoDose, 0, Edit::Water, "", ""},
            {Act::RunResults, 1, Edit::Water, "", ""},
            {Act::ClickNoDose, 0, Edit::Water, "", ""},
            {Act::ClickNoDose, 1, Edit::Water, "", ""},
            {Act::CloseForm, 1, Edit::Water, "", ""},
            {Act::TypeProperty, 0, Edit::Water, "120", ""},
            {Act::TypeProperty, 1, Edit::Water, "60", ""},
            {Act::TypeProperty, 2, Edit::Water, "25", ""},
            {Act::OpenForm, 1, Edit::Water, "", ""},
            {Act::RunResults, 1, Edit::Water, "Word", ""},
            {Act::CloseForm, 1, Edit::Water, "", ""},
            {Act::ToggleLandfillModule, 1, Edit::Water, "", ""},
            {Act::OpenForm, 1, Edit::Water, "", ""},
            {Act::RunResults, 1, Edit::Water, "", ""},
            {Act::CloseForm, 1, Edit::Water, "", ""},
            {Act::ToggleLandfillModule, 1, Edit::Water, "", ""},
            {Act::ChooseChemical, 1, Edit::Water, "", ""},
            {Act::OpenForm, 1, Edit::Water, "", ""},
            {Act::ClickRelease, 2, Edit::Water, "", ""},
            {Act::ClickNoDose, 2, Edit::Water, "", ""},
            {Act::RunResults, 1, Edit::Water, "", ""}});
}


// A water release with neither a facility nor an industry category, 0 over its concentration of
// concern: two notes in a row, each store writes the row and the page shows what it holds; the
// results run of another release lists it nowhere.
TEST(StatefulReplay, TwoNotesInARowStoreTheWaterRelease) {
    Replay({{Act::ClickRelease, 2, Edit::Water, "", ""},
            {Act::TickWater, -2, Edit::Water, "3", "100"},
            {Act::ClickRelease, 1, Edit::Water, "", ""},
            {Act::ClickRelease, 1, Edit::Water, "", ""},
            {Act::Type, 1, Edit::Water, "5", ""},
            {Act::AddRelease, 1, Edit::Water, "", ""},
            {Act::ChooseSite, 7, Edit::Water, "", ""},
            {Act::ClickRelease, 1, Edit::Water, "", ""},
            {Act::RunResults, 1, Edit::Water, "", ""}});
}


// A down-the-drain run between steps, with a typed body weight: no row changes, and the next
// results run assesses every release with the typed factors.
TEST(StatefulReplay, ADownTheDrainRunChangesNoRelease) {
    Replay({{Act::TypeBodyWeight, 1, Edit::Water, "65", ""},
            {Act::CloseForm, 1, Edit::Water, "", ""},
            {Act::ToggleFlushModule, 1, Edit::Water, "", ""},
            {Act::RunDisposal, 1, Edit::Water, "10000", ""},
            {Act::OpenForm, 1, Edit::Water, "", ""},
            {Act::RunResults, 1, Edit::Water, "", ""}});
}


// Found by the power runs: a results run the form refused (air concentrations missing) left its
// step waiting for the next modal form, which took the down-the-drain form for the run's window
// and closed it unseen.
TEST(StatefulReplay, ADownTheDrainRunAfterARefusedResultsRun) {
    Replay({{Act::AddRelease, 1, Edit::FugitiveDays, "", ""},
            {Act::TickAir, 2, Edit::Water, "40", "30"},
            {Act::RunResults, 1, Edit::Fugitive, "Word", ""},
            {Act::CloseForm, 1, Edit::SludgeDays, "", ""},
            {Act::ToggleFlushModule, 1, Edit::SludgeDays, "", ""},
            {Act::OpenForm, 1, Edit::WaterDays, "", ""},
            {Act::CloseForm, 1, Edit::Sludge, "", ""},
            {Act::RunDisposal, 1, Edit::Water, "250000", ""}});
}


// Found by the final long run: the water module switched off, landfill unticked and ticked again
// on release 1 (the page cleared), then letters typed into the sludge box: the refused entry
// showed the working record's old sludge (1.75, the worked share of the water) again.
TEST(StatefulReplay, LettersInTheSludgeBoxAfterLandfillWasUntickedShowNoOldSludge) {
    Replay({{Act::CloseForm, 1, Edit::Stack, "", ""},
            {Act::TypeAdsorption, 1, Edit::Water, "20", ""},
            {Act::ChooseAgeGroupOnMainPage, 2, Edit::Stack, "", ""},
            {Act::TypeAdsorption, 1, Edit::Stack, "10", ""},
            {Act::TypeAdsorption, 1, Edit::NonSludgeDays, "35", ""},
            {Act::ChooseAgeGroupOnMainPage, 3, Edit::FugitiveDays, "", ""},
            {Act::TypeRemoval, 0, Edit::WaterDays, "50", "Enter"},
            {Act::ToggleWaterModule, 1, Edit::NonSludgeDays, "", ""},
            {Act::ToggleFlushModule, 1, Edit::StackDays, "", ""},
            {Act::ToggleFlushModule, 1, Edit::Fugitive, "", ""},
            {Act::OpenForm, 1, Edit::FugitiveDays, "", ""},
            {Act::UntickLandfill, 1, Edit::Water, "", ""},
            {Act::TickLandfill, 1, Edit::SludgeDays, "12.5", "365"},
            {Act::Type, 1, Edit::Sludge, "abc", ""}});
}

// Found by a long run: the air part unticked on release 2 cleared its page but not the working
// record; a fugitive days text refused there ("3.5") showed the record's old days again, and the
// store then kept them. A refused entry now shows again what the box showed.
TEST(StatefulReplay, FugitiveDaysOnReleaseTwoAfterAResultsRun) {
    Replay({{Act::TickAir, 1, Edit::Fugitive, "40", "365"},
            {Act::ChooseSite, 2, Edit::FugitiveDays, "", ""},
            {Act::ChooseSite, 15, Edit::Stack, "", ""},
            {Act::ClickNoDose, 1, Edit::NonSludgeDays, "", ""},
            {Act::TypeFactor, 2, Edit::SludgeDays, "72.5", ""},
            {Act::TypeFactor, 1, Edit::Sludge, "1.3", ""},
            {Act::AddRelease, 2, Edit::Sludge, "", ""},
            {Act::Type, 2, Edit::Sites, "2", ""},
            {Act::Type, 1, Edit::WaterDays, "250", ""},
            {Act::RerunPredictor, 1, Edit::Water, "", ""},
            {Act::Type, 2, Edit::Sludge, "3", ""},
            {Act::Type, 1, Edit::Landfill, "2", ""},
            {Act::RunResults, 2, Edit::Sites, "", ""},
            {Act::ClickNoDose, 1, Edit::FugitiveDays, "", ""},
            {Act::RunResults, 1, Edit::Sites, "Word", ""},
            {Act::Type, 1, Edit::FugitiveDays, "30", ""},
            {Act::UntickAir, 2, Edit::FugitiveDays, "", ""},
            {Act::ChooseSite, 7, Edit::Stack, "", ""},
            {Act::Type, 2, Edit::SludgeDays, "150", ""},
            {Act::Type, 2, Edit::Landfill, "40", ""},
            {Act::TickAir, 1, Edit::StackDays, "5", "30"},
            {Act::Type, 2, Edit::FugitiveDays, "3.5", ""}});
}

// Found by the final long run; the model's fault, not the program's: a gaging station chosen for
// release 1 after the facility search, its stores refused (stack amounts without their air
// concentrations), surface water unticked and ticked again with the facility's permit number
// typed. The untick took the facility and its station with it: given again, the facility has the
// station its stored row holds (0), as the program stores it; the model had kept the one chosen
// (1).
TEST(StatefulReplay, AStationChosenBeforeTheFacilityWasClearedIsNotKept) {
    Replay({{Act::TypeBodyWeight, 2, Edit::Fugitive, "65", ""},
            {Act::Type, 2, Edit::SludgeDays, "366", ""},
            {Act::TypeBodyWeight, 1, Edit::Landfill, "65", ""},
            {Act::TypeFactor, 4, Edit::SludgeDays, "2,5", ""},
            {Act::UntickLandfill, 1, Edit::FugitiveDays, "", ""},
            {Act::ClickNoDose, 1, Edit::WaterDays, "", ""},
            {Act::TickAir, 2, Edit::NonSludgeDays, "2", "30"},
            {Act::AddRelease, 2, Edit::Fugitive, "", ""},
            {Act::RunResults, 1, Edit::NonSludgeDays, "Word", ""},
            {Act::AddRelease, 2, Edit::Water, "", ""},
            {Act::CloseForm, 2, Edit::Stack, "", ""},
            {Act::OpenForm, 2, Edit::Landfill, "", ""},
            {Act::Type, 1, Edit::Stack, "0.5", ""},
            {Act::ChooseStation, 1, Edit::SludgeDays, "", ""},
            {Act::Type, 1, Edit::StackDays, "250", ""},
            {Act::TickLandfill, 1, Edit::WaterDays, "12.5", "250"},
            {Act::Type, 2, Edit::StackDays, "", ""},
            {Act::UntickLandfill, 2, Edit::FugitiveDays, "", ""},
            {Act::UntickWater, 2, Edit::FugitiveDays, "", ""},
            {Act::TypeFactor, 3, Edit::Landfill, "2,5", ""},
            {Act::ClickRelease, 2, Edit::Fugitive, "", ""},
            {Act::TickWater, 0, Edit::Water, "0.5", "100"},
            {Act::UntickLandfill, 2, Edit::Stack, "", ""},
            {Act::ClickRelease, 2, Edit::Sites, "", ""}});
}

}  // namespace
}  // namespace stateful
