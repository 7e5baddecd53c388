// Seeded random sequences of a person's actions on the consumer program, generated and shrunk by
// RapidCheck's state-machine generator; RC_PARAMS sets the seed and the number of sequences.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tests/consumer/stateful/actions.h"
#include "tests/consumer/stateful/person.h"

namespace consumer_stateful {
namespace {

// What the generator needs to know to make a sequence a person can carry out.
struct Session {
    // The generator's model of the program: whether a start action has been applied and no later
    // action has ended it since.
    bool running = false;
};

// Steps change only the model, so the real program's state needs no type of its own.
struct Nothing {};

// Each command wraps one Action, and the test replays the actions in order against the real
// program.
struct Step : rc::state::Command<Session, Nothing> {
    Action action;

    // RapidCheck calls this constructor with the current model, so a step's draws depend on
    // whether the program is running.
    explicit Step(const Session& session) {
        if (!session.running) {
            // Weights sum to 10, so StartNew is drawn three times in ten while nothing runs.
            action.kind = *rc::gen::weightedElement<Kind>({{3, Kind::StartNew},
                                                           {2, Kind::StartOpen},
                                                           {3, Kind::StartLinked},
                                                           {1, Kind::StartPirat},
                                                           {1, Kind::StartChemical}});
        } else {
            // Weights sum to 27: TypeNumber comes about 8 times in 27 and Submit 4 times in 27.
            action.kind = *rc::gen::weightedElement<Kind>({{8, Kind::TypeNumber},
                                                           {3, Kind::ChooseProduct},
                                                           {1, Kind::TypeId},
                                                           {1, Kind::TypeProduct},
                                                           {2, Kind::WeightFractions},
                                                           {2, Kind::ChooseLocation},
                                                           {1, Kind::GoToPage},
                                                           {4, Kind::Submit},
                                                           {1, Kind::ReturnToInputs},
                                                           {1, Kind::Print},
                                                           {1, Kind::Document},
                                                           {1, Kind::ExitMenu},
                                                           {1, Kind::CloseBox}});
        }
        // inRange excludes its upper bound, so this gives 0 to 63; some kinds redraw it below.
        action.a = *rc::gen::inRange(0, 64);
        // Mostly Yes to every question.
        action.b =
            *rc::gen::weightedOneOf<int>({{3, rc::gen::just(0)}, {1, rc::gen::inRange(0, 1024)}});
        // Gives pages 101 to 106.
        if (action.kind == Kind::GoToPage)
            action.a = *rc::gen::inRange(101, 107);
        if (action.kind == Kind::TypeNumber)
            action.text = *rc::gen::elementOf(TypedTexts());
        if (action.kind == Kind::TypeId)
            action.text = *rc::gen::elementOf(TypedIds());
        if (action.kind == Kind::ChooseLocation)
            action.text = *rc::gen::element<std::string>("Down", "Up", "Down", "Up", "room", "start");
        if (action.kind == Kind::TypeProduct)
            action.text = *rc::gen::element<std::string>("Wall paint", "Kitchen cleaner", "");
        // Redraws a as 0 to 2; this overrides the value drawn at the top.
        if (action.kind == Kind::Submit || EndsProgram(action.kind) ||
            action.kind == Kind::Document)
            action.a = *rc::gen::inRange(0, 3);
    }

    // Starts are allowed only while stopped and other actions only while running; a sequence
    // broken by shrinking is thrown away, not run.
    void checkPreconditions(const Session& session) const override {
        RC_PRE(StartsProgram(action.kind) != session.running);
    }
    // A kind counted as both starting and ending would leave the model stopped, since the end
    // check runs second.
    void apply(Session& session) const override {
        if (StartsProgram(action.kind))
            session.running = true;
        if (EndsProgram(action.kind))
            session.running = false;
    }
    void show(std::ostream& out) const override { out << ReplayText(action); }
};

// Counts every call of the property, including the calls made while shrinking a failure.
long sequences = 0;
long steps = 0;

// The fixed run of the test suite: one seed and its sequences, unless RC_PARAMS says otherwise
// (run_long.sh gives fresh seeds).
constexpr const char* kFixedRun = "seed=20261212 max_success=60 max_size=40";

TEST(ConsumerStateful, EveryStepKeepsTheCaseItsRowsAndItsDoses) {
    // The last argument 0 keeps an RC_PARAMS the environment already sets.
    setenv("RC_PARAMS", kFixedRun, 0);
    const bool held = rc::check("every step keeps the case, its rows and its doses", [] {
        const auto commands =
            *rc::state::gen::commands(Session{}, rc::state::gen::execOneOfWithArgs<Step>());
        std::vector<Action> actions;
        for (const auto& command : commands)
            actions.push_back(dynamic_cast<const Step&>(*command).action);
        const Outcome outcome = RunActions(actions);
        ++sequences;
        steps += outcome.steps;
        // An empty fault means every step held; otherwise the replay text is logged so the failing
        // sequence can be run again.
        if (!outcome.fault.empty()) {
            RC_LOG() << outcome.fault << "\nreplay:\n" << ReplayText(actions) << "\n";
            RC_FAIL(outcome.fault);
        }
    });
    std::printf("stateful: %ld sequences, %ld steps\n", sequences, steps);
    EXPECT_TRUE(held);
}

}  // namespace
}  // namespace consumer_stateful
