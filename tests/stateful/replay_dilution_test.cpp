// Fixed sequences through the dilution run's choices on the release form (the run box, the
// industry category's analysis, the gaging station), each ending in a results run whose dilution
// pages and report parts are checked against the test's own working of the dilution model; and
// the sequences the random test found there.
#include <cmath>

#include "tests/stateful/dilution_model.h"
#include "tests/stateful/replay.h"

namespace stateful {
namespace {

// The test's own dilution working held to a plain integration of the same lognormal model: the
// effluent concentration and the dilution ratio lognormal, the stream flow's variability
// exp(A - B low/mean) for the region's pair, integrated over the ratio's normal deviate in fine
// steps with the exact normal distribution. The 32-point rule and the rational approximations
// agree with it to well within a day a year.
double PlainExceedance(double a, double b, double mean, double low, double plant, double load,
                       double coc) {
    mean = std::max(mean, plant);
    low = std::max(low, plant);
    const double streamCv = std::exp(a - b * low / mean);
    const double plantCv = 0.24, concCv = 0.85;
    const double ratioMean = std::log((mean - plant) / plant) +
                             0.5 * std::log(1 + plantCv * plantCv) -
                             0.5 * std::log(1 + streamCv * streamCv);
    const double ratioSd =
        std::sqrt(std::log(1 + streamCv * streamCv) + std::log(1 + plantCv * plantCv));
    const double concSd = std::sqrt(std::log(1 + concCv * concCv));
    const double concMean = std::log((1 + low / plant) / std::sqrt(1 + concCv * concCv));
    const double scaled = coc * low / (load * 1000);
    double sum = 0;
    const double step = 1e-4;
    for (double z = -12; z < 12; z += step) {
        const double mid = z + step / 2;
        const double ratio = std::exp(mid * ratioSd + ratioMean);
        const double y = (std::log(scaled) + std::log(1 + ratio) - concMean) / concSd;
        const double density = std::exp(-mid * mid / 2) / std::sqrt(2 * M_PI);
        sum += density * 0.5 * std::erfc(y / std::sqrt(2)) * step;
    }
    return sum;
}

TEST(StatefulDilutionModel, AgreesWithAPlainIntegrationOfTheSameModel) {
    // Region 3, subregion 5 (A 0.881, B 3.338); region 4, subregion 2 (A 0.141, B 0); region 10,
    // subregion 28 (A 1.312, B 67.065).
    struct Row {
        int region, subregion;
        double a, b, mean, low, plant, load, coc;
    };
    const Row rows[] = {{3, 5, 0.881, 3.338, 100, 10, 1, 1, 10},
                        {3, 5, 0.881, 3.338, 3000, 200, 40, 1, 5},
                        {4, 2, 0.141, 0, 100, 10, 1, 0.2, 50},
                        {4, 2, 0.141, 0, 60, 5, 8, 0.05, 5},
                        {10, 28, 1.312, 67.065, 900, 2, 0.5, 0.4, 5},
                        {10, 28, 1.312, 67.065, 50, 30, 0.1, 2.5, 200}};
    for (const Row& r : rows) {
        const double own =
            AnalyticExceedance(r.region, r.subregion, r.mean, r.low, r.plant, r.load, r.coc);
        const double plain = PlainExceedance(r.a, r.b, r.mean, r.low, r.plant, r.load, r.coc);
        EXPECT_NEAR(own, plain, 1e-3) << "region " << r.region << " subregion " << r.subregion
                                      << " mean " << r.mean << " low " << r.low;
        EXPECT_GT(plain, 1e-3) << "a case that exceeds on some days";
        EXPECT_LT(plain, 1 - 1e-3) << "a case that does not exceed on every day";
    }
}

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
    {"no concentration of concern (stored with its note): nothing to exceed at the facility or "
     "over the category",
     {{Act::AddRelease, 1, Edit::Water, "", ""},
      {Act::TickWater, -2, Edit::Water, "5", "250"},
      {Act::ChooseSite, 0, Edit::Water, "", ""},
      {Act::CloseForm, 1, Edit::Water, "", ""},
      {Act::OpenForm, 1, Edit::Water, "", ""},
      {Act::RunResults, 1, Edit::Water, "", ""},
      {Act::ClickRelease, 2, Edit::Water, "", ""},
      {Act::ChooseSite, 15, Edit::Water, "", ""},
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

// Found by the random test: the last release deleted, the empty release left keeps the analysis
// the deleted release's page had chosen; the model had given it the average one.
TEST(StatefulDilutionReplay, TheReleaseLeftAfterTheLastDeletionKeepsTheAnalysis) {
    Replay({{Act::DeleteRelease, 1, Edit::Water, "", ""},
            {Act::TickWater, 15, Edit::Water, "12.5", "30"},
            {Act::ChooseAnalysis, 1, Edit::Water, "", ""},
            {Act::DeleteRelease, 1, Edit::Water, "", ""},
            {Act::TickWater, 13, Edit::Water, "5", "250"},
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
