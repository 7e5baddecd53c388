// Short sequences the random test once shrank a fault to, replayed as they stand.
#include <gtest/gtest.h>

#include "tests/consumer/stateful/actions.h"
#include "tests/consumer/stateful/person.h"

namespace consumer_stateful {
namespace {

struct Replay {
    const char* name;
    std::vector<Action> actions;
};

void PrintTo(const Replay& replay, std::ostream* out) {
    *out << replay.name;
}

class ConsumerReplay : public ::testing::TestWithParam<Replay> {};

TEST_P(ConsumerReplay, HoldsEveryCheck) {
    const Outcome outcome = RunActions(GetParam().actions);
    EXPECT_EQ(outcome.fault, "") << ReplayText(GetParam().actions);
}

INSTANTIATE_TEST_SUITE_P(
    Found, ConsumerReplay,
    ::testing::Values(Replay{
        "LinkedRunAndExit",
        {{Kind::StartLinked, 0, 0, ""}, {Kind::Submit, 0, 0, ""}, {Kind::ExitMenu, 0, 0, ""}}}),
    [](const ::testing::TestParamInfo<Replay>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace consumer_stateful
