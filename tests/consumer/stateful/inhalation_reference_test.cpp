// The test's own inhalation hand check against a case worked by an independent tool: the same
// two-zone balance integrated by SciPy's DOP853 (relative tolerance 1e-12) in Python, the
// exposure counted every ten seconds as the model counts it.
#include <gtest/gtest.h>

#include "tests/consumer/stateful/inhalation_reference.h"

namespace consumer_stateful {
namespace {

TEST(InhalationHandCheck, AnAdultCleanerCaseIsTheIndependentIntegration) {
    InhalationCase in;
    in.keyword = "appliedsurfacecleaner";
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
    const WorkedInhalation worked = WorkInhalation(in);
    ASSERT_TRUE(worked.checkable);
    const InhalationResults& r = worked.results;
    // The two integrations agree far inside the tolerance the run is held to.
    const struct {
        const char* what;
        double worked, independent;
    } rows[] = {
        {"LADD", r.ladd, 0.004862926327},
        {"LADC", r.ladc, 0.02309246761},
        {"ADD", r.add, 0.01458877898},
        {"ADC", r.adc, 0.06927740283},
        {"highest 24-hour dose", r.highest24Hour, 0.8423430112},
        {"peak concentration", r.peak, 44.55309665},
        {"mass inhaled", r.massInhaled, 3.678749993},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(row.worked / row.independent, 1.0, 1e-7) << row.what;
    EXPECT_DOUBLE_EQ(r.laddAt, 75 * 365);
    EXPECT_DOUBLE_EQ(r.addAt, 25 * 365);
    // Far below the faults it is there to find (a body weight 5 % off, a rate 60 times).
    EXPECT_LT(worked.tolerance, 1e-3);
}

}  // namespace
}  // namespace consumer_stateful
