// The input checks: every message, the order of the routines and the shared error flag.
#include "consumer/model/input_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/ui_service.h"

namespace {

using namespace consumer;

// An adult inhalation and potential-dermal case that passes every check.
ExposureInputs GoodCase() {
    // Every value sits inside its check with room to spare, so each case can break exactly one
    // rule by changing one or two fields.
    ExposureInputs in;
    in.ScenarioName = "General Purpose Cleaner";
    in.ScenarioKeyword = "appliedsurfacecleaner";
    in.DoseType = "Potential";
    // Class 2 brings in both the inhalation and the dermal checks; the cases below use 0 to drop
    // the inhalation checks and 1 to drop the dermal ones.
    in.ScenarioClass = 2;
    // Group 1 has no chronic duration limit, so GoodCase's 10 years of use passes here but would
    // be refused for a child, whose limit is 7.
    in.AgeGroup = 1;
    in.EVENTSPERYEAR = 104;
    in.YEARSOFUSE = 10;
    // Central values lie below high-end ones: setting the high-end mass to 29, under the central
    // 30, trips the ordering message.
    in.MassUsedCentral = 30;
    in.MassUsedHighEnd = 120;
    in.DurationCentral = 0.25;
    in.DurationHighEnd = 1;
    in.AIREXRATE = 0.45;
    in.INHALRATEAFTERUSE = 0.61;
    in.INHALRATEDURINGUSE = 0.74;
    in.HOUSEVOL = 492;
    in.ZONE1VOL = 36;
    in.BODYWEIGHT = 80;
    in.YEARSLIFETIME = 78;
    in.AveragingTimeAdd = 10;
    // An acute averaging time of 25 hours is refused only for the user-defined scenario; for this
    // named product it passes.
    in.AveragingTimeAcute = 1;
    in.AmountOnSkin = 0.001;
    in.FrequencyBody = 104;
    in.FrequencyHands = 104;
    in.SurfaceAreaBody = 10;
    in.SurfaceAreaHands = 5;
    // 0.01 is the default 1% aerosol fraction; for the sprayed-surface scenario any other value in
    // range shows a warning box.
    in.FRACTAEROSOL = 0.01;
    in.DermalEventDuration = 0.5;
    in.Dilution = 0.5;
    in.FormulationDensity = 1;
    in.PermeabilityCoefficient = 0.05;
    in.MOLECWEIGHT = 100;
    in.VAPORPRESS = 1;
    in.WeightFractionMedian = 0.1;
    // The high-end weight fraction 0.2 lies above the median 0.1; 0.05 or 0.001 falls below it and
    // is refused.
    in.WeightFraction90 = 0.2;
    return in;
}

struct CheckCase {
    const char* message;  // empty: the case passes
    std::function<void(ExposureInputs&)> change;
};

// Each case starts from a fresh GoodCase, so one case's change never carries into the next; the
// scripted UI collects the message boxes the check shows, read back through Boxes().
void Expect(const CheckCase& c) {
    SCOPED_TRACE(c.message);
    forms::ScriptedUi ui;
    ExposureInputs in = GoodCase();
    c.change(in);
    // Starting the flag at true shows that the entry point clears the shared flag itself: a
    // routine called with the flag already set does nothing, so without that reset a passing case
    // would end with the flag still true.
    bool flag = true;
    bool ok = CheckInputsBeforeRun(in, flag);
    auto boxes = ui.Boxes();
    // An empty message means the case must pass: true returned, flag cleared and no box shown at
    // all, not even a warning.
    if (std::string(c.message).empty()) {
        EXPECT_TRUE(ok);
        EXPECT_FALSE(flag);
        EXPECT_TRUE(boxes.empty());
        return;
    }
    // A refusal returns false, leaves the flag set and shows exactly one box, however many other
    // fields might also be wrong.
    EXPECT_FALSE(ok);
    EXPECT_TRUE(flag);
    ASSERT_EQ(boxes.size(), 1u);
    // A message may go on, on its own lines, to say what the person can do.
    const std::string message = c.message;
    // The box must start with the message and then either end or break to a new line, so "greater
    // than zero" cannot match a box that goes on "greater than zero for ..." on the same line.
    EXPECT_EQ(boxes[0].text.substr(0, message.size()), message);
    EXPECT_TRUE(boxes[0].text.size() == message.size() || boxes[0].text[message.size()] == '\n')
        << boxes[0].text;
    // Refusals carry the caption "Error"; the aerosol-fraction case below shows that a box that
    // lets the run go ahead carries "Warning".
    EXPECT_EQ(boxes[0].caption, "Error");
}

TEST(InputChecks, GoodCasePasses) {
    // A change that does nothing pins the base case, so each other case's message comes from its
    // own change alone.
    Expect({"", [](ExposureInputs&) {}});
}

TEST(InputChecks, InhalationMessages) {
    const CheckCase cases[] = {
        {"The Frequency of Use must be greater than zero",
         [](ExposureInputs& in) { in.EVENTSPERYEAR = 0; }},
        {"The Chronic Exposure Duration must be greater than zero",
         [](ExposureInputs& in) { in.YEARSOFUSE = -1; }},
        {"The Central Tendency Mass of Product Used must be greater than zero",
         [](ExposureInputs& in) { in.MassUsedCentral = 0; }},
        {"The High-End Mass of Product Used must be greater than zero",
         [](ExposureInputs& in) { in.MassUsedHighEnd = 0; }},
        {"The High-End Mass of Product Used must be greater the Central Tendency value",
         [](ExposureInputs& in) { in.MassUsedHighEnd = 29; }},
        {"The Duration of Event - Central Tendency must be greater than zero",
         [](ExposureInputs& in) { in.DurationCentral = 0; }},
        {"The Duration of Event - High-End must be greater than zero",
         [](ExposureInputs& in) { in.DurationHighEnd = 0; }},
        {"The Duration of Event - High-End must be greater than the Central Tendency value",
         [](ExposureInputs& in) { in.DurationHighEnd = 0.2; }},
        {"The Duration of Event - High-End cannot exceed 24 hours",
         [](ExposureInputs& in) { in.DurationHighEnd = 1e10; }},
        {"The Duration of Event - High-End cannot exceed 24 hours",
         [](ExposureInputs& in) { in.DurationHighEnd = 24.01; }},
        {"", [](ExposureInputs& in) { in.DurationHighEnd = 24; }},
        {"The Air Exchange Rate must be greater than zero",
         [](ExposureInputs& in) { in.AIREXRATE = 0; }},
        {"The Inhalation Rate After Use must be greater than zero",
         [](ExposureInputs& in) { in.INHALRATEAFTERUSE = 0; }},
        {"The Inhalation Rate During Use must be greater than zero",
         [](ExposureInputs& in) { in.INHALRATEDURINGUSE = 0; }},
        {"The Volume of the House must be greater than zero",
         [](ExposureInputs& in) { in.HOUSEVOL = 0; }},
        {"The Body Weight must be greater than zero",
         [](ExposureInputs& in) { in.BODYWEIGHT = 0; }},
        {"The Averaging Time (Cancer) must be greater than zero",
         [](ExposureInputs& in) { in.YEARSLIFETIME = 0; }},
        {"The Averaging Time (Acute) must be between 0 and 24 hours",
         [](ExposureInputs& in) {
             // The acute limit applies to the user-defined scenario, so the name must change along
             // with the time for the refusal to appear.
             in.ScenarioName = "User Defined";
             in.AveragingTimeAcute = 25;
         }},
        {"", [](ExposureInputs& in) { in.AveragingTimeAcute = 25; }},  // named product
        {"The Portion of Aerosol in the Air must be a number\n between 0 and 1",
         [](ExposureInputs& in) {
             // With this keyword and class 1 the aerosol fraction is checked; 0 and 1.5 both fall
             // outside the range, so 0 itself is excluded.
             in.ScenarioKeyword = "sprayedsurface";
             in.ScenarioClass = 1;
             in.FRACTAEROSOL = 0;
         }},
        {"The Portion of Aerosol in the Air must be a number\n between 0 and 1",
         [](ExposureInputs& in) {
             in.ScenarioKeyword = "sprayedsurface";
             in.ScenarioClass = 1;
             in.FRACTAEROSOL = 1.5;
         }},
        {"",
         [](ExposureInputs& in) {
             // The same scenario at GoodCase's 0.01 passes with no box; the warning appears only
             // for other values.
             in.ScenarioKeyword = "sprayedsurface";
             in.ScenarioClass = 1;
         }},
        // Equal central and high-end values pass.
        {"",
         [](ExposureInputs& in) {
             // The messages say "greater than", but only a high-end value below the central one is
             // refused: 30 against 30 passes, while 29 against 30 fails.
             in.MassUsedHighEnd = in.MassUsedCentral;
             in.DurationHighEnd = in.DurationCentral;
             in.WeightFraction90 = in.WeightFractionMedian;
         }},
    };
    // The cases run one by one, and SCOPED_TRACE in Expect names the failing message.
    for (const CheckCase& c : cases)
        Expect(c);
}

TEST(InputChecks, ChronicDurationLimitsByAgeGroup) {
    struct Limit {
        int group;
        double years;
        const char* message;
    };
    const Limit limits[] = {
        {2, 7, "The Chronic Exposure Duration for a youth (16-20) cannot exceed 7 years"},
        {7, 7, "The Chronic Exposure Duration for a youth (11-15) cannot exceed 7 years"},
        {3, 7, "The Chronic Exposure Duration for a child cannot exceed 7 years"},
        {4, 3, "The Chronic Exposure Duration for a small child cannot exceed 3 years"},
        {5, 2, "The Chronic Exposure Duration for an infant (1-2 years) cannot exceed 2 years"},
        {6, 1, "The Chronic Exposure Duration for an infant (<1 year) cannot exceed 1 year"},
    };
    // The same limits guard the inhalation, potential and absorbed routines.
    const std::pair<int, const char*> routes[] = {
        {1, "Potential"}, {0, "Potential"}, {0, "Absorbed"}};
    // Class 1 with a potential dose, class 0 with a potential dose, and class 0 with an absorbed
    // dose each reach the age-group limits.
    for (auto [scenarioClass, doseType] : routes) {
        for (const Limit& limit : limits) {
            // set turns a number of years into a change; the inner lambda copies the route, the
            // limit and the years, because it outlives this loop pass inside the std::function.
            auto set = [&](double years) {
                return [=](ExposureInputs& in) {
                    in.ScenarioClass = scenarioClass;
                    in.DoseType = doseType;
                    in.AgeGroup = limit.group;
                    in.YEARSOFUSE = years;
                };
            };
            // The limit itself passes and half a year over is refused: for group 4, 3 years pass
            // and 3.5 years are refused, so each limit is inclusive.
            Expect({"", set(limit.years)});
            Expect({limit.message, set(limit.years + 0.5)});
        }
    }
    // GoodCase's group 1 at 70 years passes, far beyond the largest child limit of 7.
    Expect({"", [](ExposureInputs& in) { in.YEARSOFUSE = 70; }});  // adults have no limit
}

TEST(InputChecks, AerosolFractionOtherThanOnePercentWarnsAndRuns) {
    forms::ScriptedUi ui;
    ExposureInputs in = GoodCase();
    in.ScenarioKeyword = "sprayedsurface";
    in.ScenarioClass = 1;
    in.FRACTAEROSOL = 0.02;
    bool flag = false;
    // 0.02 is in range, so the check still returns true; the box only advises against the change.
    EXPECT_TRUE(CheckInputsBeforeRun(in, flag));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Warning");
    EXPECT_EQ(ui.Boxes()[0].text,
              "The default value of 1% for the Portion of Aerosol\n"
              "in the Air is based on existing state of knowledge.\n"
              "Use of a value higher than 1% will result in a more\n"
              "conservative exposure estimate.  Use of a value lower\n"
              "than 1% is not recommended.");
}

// The zone volume must be above zero and strictly below the house volume; 492 against a house of
// 492 is refused.
TEST(InputChecks, ZoneVolumeMessages) {
    const CheckCase cases[] = {
        {"The Volume of Zone 1 must be greater than zero",
         [](ExposureInputs& in) { in.ZONE1VOL = 0; }},
        {"The Volume of Zone 1 must be less than the House Volume",
         [](ExposureInputs& in) { in.ZONE1VOL = in.HOUSEVOL; }},
        {"",
         [](ExposureInputs& in) {  // no inhalation route: volumes are not checked
             // With class 0 the zone volume is never looked at, so even 0 passes.
             in.ScenarioClass = 0;
             in.ZONE1VOL = 0;
         }},
    };
    for (const CheckCase& c : cases)
        Expect(c);
}

TEST(InputChecks, DermalMessages) {
    // Each wrapper first sets the route fields and then applies the case's own change; class 0
    // keeps the inhalation checks from refusing first.
    auto potential = [](std::function<void(ExposureInputs&)> change) {
        return [change](ExposureInputs& in) {
            in.ScenarioClass = 0;
            change(in);
        };
    };
    auto absorbed = [](std::function<void(ExposureInputs&)> change) {
        return [change](ExposureInputs& in) {
            in.ScenarioClass = 0;
            // Only the absorbed dose checks the permeability coefficient, the exposure duration,
            // the dilution and the density; a potential case with a permeability of 0 passes.
            in.DoseType = "Absorbed";
            change(in);
        };
    };
    // The hands' surface area and frequency are checked only for this scenario; with GoodCase's
    // scenario name a hands area of 0 passes.
    auto barSoap = [](ExposureInputs& in) { in.ScenarioName = "Bar Soap"; };
    const CheckCase cases[] = {
        {"The Amount Retained / Absorbed on Skin must be greater than zero",
         potential([](ExposureInputs& in) { in.AmountOnSkin = 0; })},
        {"The Frequency of Use must be greater than zero",
         potential([](ExposureInputs& in) { in.FrequencyBody = 0; })},
        {"The Chronic Exposure Duration must be greater than zero",
         potential([](ExposureInputs& in) { in.YEARSOFUSE = 0; })},
        {"The Averaging Time (Cancer) must be greater than zero",
         potential([](ExposureInputs& in) { in.YEARSLIFETIME = 0; })},
        {"The Averaging Time (ADD) must be greater than zero",
         potential([](ExposureInputs& in) { in.AveragingTimeAdd = 0; })},
        {"The Surface Area to Body Weight Ratio for the Body\n must be greater than zero",
         potential([](ExposureInputs& in) { in.SurfaceAreaBody = 0; })},
        {"", potential([](ExposureInputs& in) { in.SurfaceAreaHands = 0; })},
        {"The Surface Area to Body Weight Ratio for the Hands\n must be greater than zero",
         potential([&](ExposureInputs& in) {
             barSoap(in);
             // With the scenario renamed, the same hands area of 0 that passed before is now
             // refused.
             in.SurfaceAreaHands = 0;
         })},
        {"The Frequency of Use for the Hands must be greater than zero",
         potential([&](ExposureInputs& in) {
             barSoap(in);
             in.FrequencyHands = 0;
         })},
        {"The Permeability Coefficient must be greater than zero",
         absorbed([](ExposureInputs& in) { in.PermeabilityCoefficient = 0; })},
        {"The Permeability Coefficient must be greater than zero",
         absorbed([](ExposureInputs& in) { in.PermeabilityCoefficient = -0.01; })},
        {"", potential([](ExposureInputs& in) { in.PermeabilityCoefficient = 0; })},
        {"The Exposure Duration must be greater than zero",
         absorbed([](ExposureInputs& in) { in.DermalEventDuration = 0; })},
        {"The Dilution must be between 0 and 1",
         absorbed([](ExposureInputs& in) { in.Dilution = 0; })},
        {"The Dilution must be between 0 and 1",
         absorbed([](ExposureInputs& in) { in.Dilution = 1.01; })},
        {"", absorbed([](ExposureInputs& in) { in.Dilution = 1; })},
        {"The Density must be greater than zero",
         absorbed([](ExposureInputs& in) { in.FormulationDensity = 0; })},
        {"The Frequency of Use must be greater than zero",
         absorbed([](ExposureInputs& in) { in.EVENTSPERYEAR = 0; })},
        {"The Chronic Exposure Duration must be greater than zero",
         absorbed([](ExposureInputs& in) { in.YEARSOFUSE = 0; })},
        {"The Averaging Time (Cancer) must be greater than zero",
         absorbed([](ExposureInputs& in) { in.YEARSLIFETIME = 0; })},
        {"The Averaging Time (ADD) must be greater than zero",
         absorbed([](ExposureInputs& in) { in.AveragingTimeAdd = -1; })},
        // A child's named product has no average daily dose to divide.
        {"", absorbed([](ExposureInputs& in) {
             // A child with a named product needs no ADD averaging time, so 0 passes; the years of
             // use drop from 10 to 5 so that the child's 7-year limit does not refuse the case
             // first.
             in.AgeGroup = 3;
             in.YEARSOFUSE = 5;
             in.AveragingTimeAdd = 0;
         })},
        {"The Surface Area to Body Weight Ratio for the Body\n must be greater than zero",
         absorbed([](ExposureInputs& in) { in.SurfaceAreaBody = 0; })},
        {"The Surface Area to Body Weight Ratio for the Hands\n must be greater than zero",
         absorbed([&](ExposureInputs& in) {
             barSoap(in);
             in.SurfaceAreaHands = 0;
         })},
        {"The Frequency of Use for the Hands must be greater than zero",
         absorbed([&](ExposureInputs& in) {
             barSoap(in);
             in.FrequencyHands = 0;
         })},
        // Inhalation-only cases skip the dermal checks.
        {"",
         [](ExposureInputs& in) {
             // With class 1 the dermal checks are skipped, so an amount on skin of 0 passes.
             in.ScenarioClass = 1;
             in.AmountOnSkin = 0;
         }},
    };
    for (const CheckCase& c : cases)
        Expect(c);
}

TEST(InputChecks, ChemicalMessages) {
    const CheckCase cases[] = {
        {"The Molecular Weight must be greater than zero",
         [](ExposureInputs& in) { in.MOLECWEIGHT = 0; }},
        {"",
         [](ExposureInputs& in) {  // skin contact, potential dose: no weight needed
             // With skin contact and class 0, no molecular weight is needed for either the
             // potential dose or the absorbed dose.
             in.ScenarioKeyword = "contactskin";
             in.ScenarioClass = 0;
             in.MOLECWEIGHT = 0;
         }},
        {"",
         [](ExposureInputs& in) {
             in.ScenarioKeyword = "contactskin";
             in.ScenarioClass = 0;
             in.DoseType = "Absorbed";
             in.MOLECWEIGHT = 0;
         }},
        // Without a molecular weight the weight fractions are still checked: every dose scales
        // with them.
        {"The Central Tendency Weight Fraction must be between 0 and 1",
         [](ExposureInputs& in) {
             // Even with the molecular weight skipped, a median weight fraction of 0 or 5 is still
             // refused.
             in.ScenarioKeyword = "contactskin";
             in.ScenarioClass = 0;
             in.MOLECWEIGHT = 0;
             in.WeightFractionMedian = 0;
         }},
        {"The Central Tendency Weight Fraction must be between 0 and 1",
         [](ExposureInputs& in) {
             in.ScenarioKeyword = "contactskin";
             in.ScenarioClass = 0;
             in.MOLECWEIGHT = 0;
             in.WeightFractionMedian = 5;
         }},
        {"The High-End Weight Fraction must be greater than the Central Tendency",
         [](ExposureInputs& in) {
             in.ScenarioKeyword = "contactskin";
             in.ScenarioClass = 0;
             in.DoseType = "Absorbed";
             in.MOLECWEIGHT = 0;
             in.WeightFraction90 = 0.001;
         }},
        {"The Molecular Weight must be greater than zero",
         [](ExposureInputs& in) {
             // Setting KowValue to 100 brings the molecular weight check back for this same
             // skin-contact absorbed case.
             in.ScenarioKeyword = "contactskin";
             in.ScenarioClass = 0;
             in.DoseType = "Absorbed";
             in.KowValue = 100;
             in.MOLECWEIGHT = 0;
         }},
        {"The Vapor Pressure must be greater than zero",
         [](ExposureInputs& in) { in.VAPORPRESS = 0; }},
        {"",
         [](ExposureInputs& in) {  // dermal only
             // Without the inhalation route the vapor pressure is not checked, so 0 passes.
             in.ScenarioClass = 0;
             in.VAPORPRESS = 0;
         }},
        {"The Central Tendency Weight Fraction must be between 0 and 1",
         [](ExposureInputs& in) { in.WeightFractionMedian = 0; }},
        {"The Central Tendency Weight Fraction must be between 0 and 1",
         [](ExposureInputs& in) {
             // The high-end 1 is in range but lies below the median 1.1; the median's range
             // message wins, so the range is checked before the order of the two fractions.
             in.WeightFractionMedian = 1.1;
             in.WeightFraction90 = 1;
         }},
        {"The High-End Weight Fraction must be between 0 and 1",
         [](ExposureInputs& in) { in.WeightFraction90 = 0; }},
        {"The High-End Weight Fraction must be between 0 and 1",
         [](ExposureInputs& in) { in.WeightFraction90 = 1.5; }},
        {"The High-End Weight Fraction must be greater than the Central Tendency",
         [](ExposureInputs& in) { in.WeightFraction90 = 0.05; }},
    };
    for (const CheckCase& c : cases)
        Expect(c);
}

TEST(InputChecks, OnlyTheFirstFailureOfARunIsShown) {
    forms::ScriptedUi ui;
    ExposureInputs in = GoodCase();
    // Four routines each get one failure; only the inhalation message is shown, so that routine
    // runs first and the others stop once the flag is set.
    in.EVENTSPERYEAR = 0;  // inhalation
    in.ZONE1VOL = 0;       // zone volumes
    in.AmountOnSkin = 0;   // dermal
    in.MOLECWEIGHT = 0;    // chemical
    bool flag = false;
    EXPECT_FALSE(CheckInputsBeforeRun(in, flag));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "The Frequency of Use must be greater than zero");
    // A routine called with the flag already set does nothing.
    ui.ClearShown();
    // The chemical routine is called again with the flag still set, and it shows nothing even
    // though the molecular weight is 0.
    CheckChemicalInputs(in, flag);
    EXPECT_TRUE(ui.Boxes().empty());
}

}  // namespace
