// The test's own inhalation hand check against cases worked by an independent tool: the same
// two-zone balance integrated by SciPy's DOP853 (relative tolerance 1e-12) in Python, a constant
// emission ending where the run's fixed steps see it end, the exposure counted every ten seconds
// as the model counts it.
#include <gtest/gtest.h>

#include "tests/consumer/stateful/inhalation_reference.h"

namespace consumer_stateful {
namespace {

InhalationCase AdultCase() {
    InhalationCase in;
    in.chronic = true;
    in.years = 25;
    in.lifetime = 75;
    in.bodyWeight = 71.8;
    in.eventsPerYear = 104;
    in.massCentral = 30;
    in.massHighEnd = 120;
    in.durationCentral = 0.25;
    in.durationHighEnd = 1;
    in.airExchange = 0.45;
    in.rateDuring = 1.0;
    in.rateAfter = 0.63;
    in.zone1Volume = 36;
    in.houseVolume = 492;
    in.room = 2;
    in.startHour = 9;
    in.useDay = "1111111231542467422744411";
    in.afterUseDay = "1111111132442477422744411";
    in.molecularWeight = 120;
    in.vapourPressure = 0.5;
    in.weightFractionMedian = 0.05;
    in.weightFraction90 = 0.2;
    in.averagingYears = 25;
    return in;
}

InhalationCase CleanerCase() {
    InhalationCase in = AdultCase();
    in.keyword = "appliedsurfacecleaner";
    return in;
}

// A placed product whose constant emission ends a fifteen-minute central use, in the car (12.5
// air changes per hour in 36 m3): the person is in the car only in the hour after the use, so the
// doses come from the tail of the fast balance.
InhalationCase CarCase() {
    InhalationCase in = AdultCase();
    in.keyword = "placedenvironment";
    in.years = 57;
    in.lifetime = 78;
    in.averagingYears = 57;
    in.eventsPerYear = 12;
    in.massCentral = 100;
    in.massHighEnd = 300;
    in.durationHighEnd = 0.5;
    in.airExchange = 12.5;
    in.rateDuring = 0.8875;
    in.rateAfter = 0.6604;
    in.aerosolFraction = 0.01;
    in.room = 6;
    in.startHour = 13;
    in.useDay = "1111111231542567422744411";
    return in;
}

// Added to water in the car, the person breathing 75 m3 an hour in the hour after the use: the
// dose is taken right after the emission ends, where the step that ends it weighs most.
InhalationCase HeavyBreathingAfterTheUseInTheCar() {
    InhalationCase in = CarCase();
    in.keyword = "addedwater";
    in.eventsPerYear = 300;
    in.massHighEnd = 200;
    in.durationCentral = 1;
    in.durationHighEnd = 2;
    in.rateAfter = 75;
    in.startHour = 10;
    in.useDay = "1111111231662467422744411";
    return in;
}

struct Independent {
    const char* name;
    InhalationCase in;
    double ladd, ladc, add, adc, highest24Hour, peak, massInhaled;
};

void PrintTo(const Independent& c, std::ostream* out) {
    *out << c.name;
}

class InhalationHandCheck : public ::testing::TestWithParam<Independent> {};

TEST_P(InhalationHandCheck, IsTheIndependentIntegration) {
    const Independent& c = GetParam();
    const WorkedInhalation worked = WorkInhalation(c.in);
    ASSERT_TRUE(worked.checkable);
    const InhalationResults& r = worked.results;
    // The two integrations agree far inside the tolerance the run is held to.
    const struct {
        const char* what;
        double worked, independent;
    } rows[] = {
        {"LADD", r.ladd, c.ladd},
        {"LADC", r.ladc, c.ladc},
        {"ADD", r.add, c.add},
        {"ADC", r.adc, c.adc},
        {"highest 24-hour dose", r.highest24Hour, c.highest24Hour},
        {"peak concentration", r.peak, c.peak},
        {"mass inhaled", r.massInhaled, c.massInhaled},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(row.worked / row.independent, 1.0, 1e-7) << row.what;
    EXPECT_DOUBLE_EQ(r.laddAt, c.in.lifetime * 365);
    EXPECT_DOUBLE_EQ(r.addAt, c.in.years * 365);
    // Far below the faults it is there to find (a body weight 5 % off, a rate 60 times).
    EXPECT_LT(worked.tolerance, 1e-3);
}

// The fixed steps see the car cases' emissions end a sixth of a step late or early: their LADDs
// lie 0.6 % (3.95672e-10 against 3.93284e-10) and 0.9 % (0.0231083 against 0.0228920) from those
// of the emission ending where it is stated, and within 2e-5 and 1.3e-4 of the fixed steps' own.
const Independent kCases[] = {
    {"AnAdultCleanerCase", CleanerCase(), 0.004862926327, 0.02309246761, 0.01458877898,
     0.06927740283, 0.8423430112, 44.55309665, 3.678749993},
    {"APlacedProductInTheCar", CarCase(), 3.956716057e-10, 1.792425127e-09, 5.414453552e-10,
     2.452792279e-09, 4.643471586e-06, 0.006202314515, 1.183281447e-06},
    {"HeavyBreathingAfterTheUseInTheCar", HeavyBreathingAfterTheUseInTheCar(), 0.02310834101,
     0.01999083015, 0.03162194033, 0.02735587284, 0.155337316, 6.394591993, 2.764279347},
};

INSTANTIATE_TEST_SUITE_P(Cases, InhalationHandCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Independent>& param) {
                             return std::string(param.param.name);
                         });

// A product added to water whose emission lasts the use: three hours from a start on the hour end on
// the 1080th ten-second mark, where the step that ends them sees the emission on at its start and
// middle and off at its end, as it sees an emission that ends a little before the mark. Stated a
// little shorter (2.99997 hours, 0.124999 days to six digits), the emission ends inside that same
// step, after its middle: every result is the same.
TEST(InhalationHandCheckEnds, AnEmissionEndingOnAMarkIsSeenAsOneEndingJustBeforeIt) {
    InhalationCase onMark = AdultCase();
    onMark.keyword = "addedwater";
    // Little volatile, so that the emission lasts the use, not the film's decay time (26 hours),
    // and little of it, so that the air never holds all it can (323 mg/m3).
    onMark.vapourPressure = 0.05;
    onMark.massCentral = 0.5;
    onMark.massHighEnd = 1;
    onMark.durationCentral = onMark.durationHighEnd = 3;
    InhalationCase before = onMark;
    before.durationCentral = before.durationHighEnd = 2.99997;
    const WorkedInhalation a = WorkInhalation(onMark), b = WorkInhalation(before);
    ASSERT_TRUE(a.checkable && b.checkable);
    const struct {
        const char* what;
        double onMark, before;
    } rows[] = {
        {"LADD", a.results.ladd, b.results.ladd},
        {"highest 24-hour dose", a.results.highest24Hour, b.results.highest24Hour},
        {"peak concentration", a.results.peak, b.results.peak},
        {"mass inhaled", a.results.massInhaled, b.results.massInhaled},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(row.onMark / row.before, 1.0, 1e-12) << row.what;
}

}  // namespace
}  // namespace consumer_stateful
