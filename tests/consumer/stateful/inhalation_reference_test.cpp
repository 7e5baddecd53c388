// The test's own inhalation hand check against cases worked by an independent tool: the same
// two-zone balance integrated by SciPy's DOP853 (relative tolerance 1e-12) in Python, the
// exposure counted every ten seconds as the model counts it.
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

struct Independent {
    const char* name;
    InhalationCase in;
    double ladd, ladc, add, adc, highest24Hour, peak, massInhaled;
    double maxTolerance;  // the tolerance the run is held to stays below this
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
    EXPECT_LT(worked.tolerance, c.maxTolerance);
}

// The car case's run steps past the end of its fifteen-minute emission by a sixth of a step
// (its LADD comes out 3.95665e-10, 0.6 % above): the tolerance grants one step in 90.
const Independent kCases[] = {
    {"AnAdultCleanerCase", CleanerCase(), 0.004862926327, 0.02309246761, 0.01458877898,
     0.06927740283, 0.8423430112, 44.55309665, 3.678749993, 1e-3},
    {"APlacedProductInTheCar", CarCase(), 3.932841604e-10, 1.781609802e-09, 5.381783248e-10,
     2.437992361e-09, 4.670473862e-06, 0.006238381626, 1.176141638e-06, 0.012},
};

INSTANTIATE_TEST_SUITE_P(Cases, InhalationHandCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Independent>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace consumer_stateful
