// Seeded random sequences of a person's actions through the release form, each step checked
// against the test's own model; a failing sequence is shrunk to a short replay and printed with
// its seed. Seeds and counts come through RC_PARAMS ("seed=7 max_success=20 max_size=40").
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <iostream>
#include <sstream>

#include "tests/stateful/sequence_process.h"
#include "tests/stateful/steps.h"

namespace stateful {
namespace {

std::atomic<long> sequencesRun{0};
std::atomic<long> stepsRun{0};

// Shrinking a failure re-runs ever shorter sequences; past its budget every further try passes,
// so the shortest failing sequence found so far is the one printed and a long run goes back to
// searching. OMBRIX_SHRINK_SECONDS sets the budget (120 seconds unless given).
using Clock = std::chrono::steady_clock;
std::optional<Clock::time_point> firstFailure;

std::chrono::seconds ShrinkBudget() {
    const char* given = std::getenv("OMBRIX_SHRINK_SECONDS");
    return std::chrono::seconds(given ? std::atol(given) : 120);
}

// What the last failing sequence found: a sequence re-run once the budget is spent passes, so
// this is printed with it.
std::string lastFailure;
bool budgetNoted = false;

bool ShrinkBudgetSpent() {
    const bool spent = firstFailure && Clock::now() - *firstFailure > ShrinkBudget();
    if (spent && !budgetNoted) {
        budgetNoted = true;
        std::cout << "the shrinking budget of " << ShrinkBudget().count()
                  << " seconds is spent; the shortest failing sequence found and its failure:\n"
                  << lastFailure << std::endl;
    }
    return spent;
}

const std::vector<std::string> kAmounts = {"0.5", "2", "5", "12.5", "40"};
const std::vector<std::string> kDays = {"30", "100", "250", "365"};
const std::vector<std::string> kSites = {"1", "2", "5"};
// An air source may be typed to 0 while the other releases.
const std::vector<std::string> kAirAmounts = {"0", "0.5", "2", "12.5", "40"};
// Typed sludge and sludge days never equal a worked share or the water days.
const std::vector<std::string> kSludge = {"0.37", "3", "7.1"};
const std::vector<std::string> kSludgeDays = {"45", "150"};
// Texts a person types by mistake: no number, a decimal comma, nothing; days that are no whole
// number, none or more than a year.
const std::vector<std::string> kMistakes = {"2,5", "abc", ""};
const std::vector<std::string> kDayMistakes = {"0", "366", "3.5"};
// The exposure factors page's texts (never 0: an averaging time of 0 is no case).
const std::vector<std::string> kFactorTexts = {"0.5", "1.3", "18", "40", "72.5", "2,5", ""};

std::vector<std::string> TextsFor(Edit edit) {
    switch (edit) {
        case Edit::WaterDays:
        case Edit::NonSludgeDays:
            return kDays;
        case Edit::Sites:
            return kSites;
        case Edit::Sludge:
            return kSludge;
        case Edit::SludgeDays:
            return kSludgeDays;
        case Edit::StackDays:
        case Edit::FugitiveDays:
            return kDays;
        case Edit::Stack:
        case Edit::Fugitive:
            return kAirAmounts;
        default:
            return kAmounts;
    }
}

std::vector<std::string> TextsFor(Edit edit, bool mistake) {
    std::vector<std::string> texts = TextsFor(edit);
    if (!mistake || edit == Edit::Sites)
        return texts;
    const bool days = edit == Edit::WaterDays || edit == Edit::NonSludgeDays ||
                      edit == Edit::SludgeDays || edit == Edit::StackDays ||
                      edit == Edit::FugitiveDays;
    texts = kMistakes;
    if (days)
        texts.insert(texts.end(), kDayMistakes.begin(), kDayMistakes.end());
    return texts;
}

Action RandomAction(const CaseModel& model) {
    const int count = int(model.Chosen().releases.size());
    Action a;
    a.act = *rc::gen::weightedElement<Act>(
        {{4, Act::ClickRelease},   {10, Act::Type},          {2, Act::TickWater},
         {2, Act::UntickWater},    {2, Act::TickLandfill},   {2, Act::UntickLandfill},
         {2, Act::AddRelease},     {1, Act::DeleteRelease},  {2, Act::CloseForm},
         {3, Act::OpenForm},       {3, Act::ChooseSite},     {1, Act::TypeBodyWeight},
         {2, Act::ChooseChemical}, {1, Act::TypeAdsorption}, {1, Act::ToggleWaterModule},
         {2, Act::RunResults},     {2, Act::TickAir},
         {1, Act::UntickAir},      {2, Act::RerunPredictor}, {1, Act::ToggleAirModule},
         {1, Act::TypeRemoval},    {1, Act::VisitAirBox},    {4, Act::ChooseAgeGroupOnMainPage},
         {2, Act::TypeFactor},     {1, Act::ToggleLandfillModule}, {2, Act::TypeProperty},
         {2, Act::ClickNoDose},    {1, Act::ToggleFlushModule}, {2, Act::RunDisposal},
         {2, Act::ClickPdmBox},    {5, Act::ChooseAnalysis}, {2, Act::ChooseStation}});
    a.row = *rc::gen::inRange(1, count + 1);
    // Industry categories of three to fifteen modelled facilities (13 and 25 have more than ten,
    // so that the high-end analysis averages fewer than all); the facility on a river, typed or
    // searched for, and those on a lake and on a bay, each of these as often as the river's, so
    // that a results run often has a release at one.
    if (a.act == Act::TickWater)
        a.row = *rc::gen::weightedElement<int>({{2, 0}, {1, 2}, {1, 7}, {1, 13}, {1, 15},
                                                {1, 25}, {1, -1}, {1, -2}, {2, -3}, {2, -4}});
    else if (a.act == Act::ChooseSite)
        a.row = *rc::gen::weightedElement<int>(
            {{2, 0}, {1, 2}, {1, 7}, {1, 13}, {1, 15}, {1, 25}, {1, -1}, {2, -3}, {2, -4}});
    else if (a.act == Act::ChooseAnalysis || a.act == Act::ChooseStation)
        a.row = *rc::gen::inRange(0, 2);
    else if (a.act == Act::ChooseAgeGroupOnMainPage)
        a.row = *rc::gen::inRange(0, 7);  // POP_NUM: every group of the main page
    else if (a.act == Act::TickAir)
        a.row = *rc::gen::inRange(1, 4);
    else if (a.act == Act::TypeProperty || a.act == Act::ClickNoDose)
        a.row = *rc::gen::inRange(0, 3);
    else if (a.act == Act::TypeRemoval || a.act == Act::VisitAirBox)
        a.row = *rc::gen::inRange(0, 2);
    else if (a.act == Act::RerunPredictor)
        a.row = *rc::gen::inRange(0, 3);
    else if (a.act == Act::ChooseChemical)
        a.row = *rc::gen::inRange(0, int(model.chemicals.size()));
    a.edit = *rc::gen::element(Edit::Water, Edit::WaterDays, Edit::Sites, Edit::Landfill,
                               Edit::NonSludgeDays, Edit::Sludge, Edit::SludgeDays, Edit::Stack,
                               Edit::StackDays, Edit::Fugitive, Edit::FugitiveDays);
    if (a.act == Act::Type) {
        // One typing in five is a mistake.
        a.text = *rc::gen::elementOf(TextsFor(a.edit, *rc::gen::inRange(0, 5) == 0));
    } else if (a.act == Act::TypeFactor) {
        a.row = *rc::gen::inRange(0, kFactorFields);
        a.text = *rc::gen::elementOf(kFactorTexts);
    } else if (a.act == Act::TypeBodyWeight) {
        a.text = *rc::gen::element<std::string>("65", "72.5", "80");
    } else if (a.act == Act::TypeRemoval) {
        a.text = *rc::gen::element<std::string>("0", "50", "80", "99", "100");
        a.text2 = *rc::gen::element<std::string>("", "Enter");
    } else if (a.act == Act::TypeProperty) {
        // Removals never below the largest sludge adsorption, which the screen would raise.
        const std::vector<std::string> bcf = {"25", "120", "1000"};
        const std::vector<std::string> removal = {"40", "60", "95"};
        const std::vector<std::string> drinking = {"5", "25", "60"};
        a.text = *rc::gen::elementOf(a.row == 0 ? bcf : a.row == 1 ? removal : drinking);
    } else if (a.act == Act::RunDisposal) {
        a.text = *rc::gen::element<std::string>("10000", "250000");
    } else if (a.act == Act::TypeAdsorption) {
        a.text = *rc::gen::element<std::string>("10", "20", "35");
    } else if (a.act == Act::RunResults) {
        a.text = *rc::gen::element<std::string>("", "Word");
    } else if (a.act == Act::TickWater || a.act == Act::TickLandfill || a.act == Act::TickAir) {
        a.text = *rc::gen::elementOf(kAmounts);
        a.text2 = *rc::gen::elementOf(kDays);
    }
    return a;
}

// A step of a generated sequence: its preconditions and its effect on the model choose what may
// follow it; the sequence is carried out by a process of its own.
struct PersonStep : rc::state::Command<CaseModel, Person> {
    Action action;

    explicit PersonStep(const CaseModel& model) : action(RandomAction(model)) {}

    void checkPreconditions(const CaseModel& model) const override {
        RC_PRE(ActionPossible(action, model));
    }
    void apply(CaseModel& model) const override { ApplyToModel(action, model); }
    void show(std::ostream& out) const override { ShowAction(action, out); }
};

using Step = rc::state::Command<CaseModel, Person>;

std::string SequenceText(const std::vector<Action>& actions) {
    std::ostringstream text;
    for (const Action& action : actions) {
        text << "      ";
        ShowAction(action, text);
        text << ",\n";
    }
    return text.str();
}

// Each sequence starts from what a fresh start of the program has: it runs in a new process.
RC_GTEST_PROP(StatefulRandom, PersonActionsKeepTheCaseTrue, ()) {
    if (ShrinkBudgetSpent())
        RC_SUCCEED("the shrinking budget is spent");
    CaseModel model = StartingCase();
    model.Open();
    const auto steps =
        *rc::state::gen::commands(model, rc::state::gen::execOneOfWithArgs<PersonStep>());
    std::vector<Action> actions;
    for (const std::shared_ptr<const Step>& step : steps)
        actions.push_back(dynamic_cast<const PersonStep&>(*step).action);
    ++sequencesRun;
    const SequenceRun run = RunInOwnProcess(actions);
    stepsRun += run.steps;
    if (run.passed)
        return;
    if (!firstFailure)
        firstFailure = Clock::now();
    lastFailure = "the sequence:\n" + SequenceText(actions) + run.problems;
    RC_FAIL(run.problems);
}

// The entry the sequence's own process runs (it does nothing in a run of the test program that
// names no actions).
TEST(StatefulSequence, RunsTheActionsOfItsFile) {
    const char* actions = std::getenv("OMBRIX_SEQUENCE_ACTIONS");
    const char* result = std::getenv("OMBRIX_SEQUENCE_RESULT");
    if (!actions || !result)
        GTEST_SKIP() << "run by the random sequences, each in a process of its own";
    EXPECT_TRUE(RunActionsOfFile(actions, result));
}

// Printed for the long run's tally.
class Tally : public ::testing::Environment {
  public:
    void TearDown() override {
        std::cout << "stateful tally: sequences " << sequencesRun << " steps " << stepsRun
                  << std::endl;
    }
};

const auto* const kTally = ::testing::AddGlobalTestEnvironment(new Tally);

}  // namespace
}  // namespace stateful
