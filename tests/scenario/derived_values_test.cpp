// The rules by which a stored release's derived values follow its inputs, case by case with
// values worked by hand: what changed since the row was stored, and what the store then holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scenario/derived_values.h"

namespace {

// A stack release of 2 kg/site/day on 200 days at 50 % removal, concentrations 4e-3 (annual)
// and 2e-2 mg/m3 (24 hours); a fugitive release of 1 kg/site/day on 100 days at 20 % removal,
// 8e-3 and 4e-2 mg/m3; 10 kg/site/day to water on 250 days, 20 % adsorbed to sludge (2 kg/site/day
// on 250 days); every part marked.
pmn_record Stored() {
    pmn_record r;
    r.INCINREL = 2;
    r.INCINDAYS = 200;
    r.INCIN_LO = 50;
    r.IREL_DOWN = 4e-3;
    r.ACUTE_CONC = 2e-2;
    r.FUGREL = 1;
    r.FUGDAYLO = r.FUGDAYHI = 100;
    r.INCIN_HI = 20;
    r.IREL_DOWNF = 8e-3;
    r.ACUTECONCF = 4e-2;
    r.H2O_HI = 10;
    r.H2ODAYHI = 250;
    r.SLUDGEAB = 20;
    r.SORPTION = 2;
    r.DAYSSLUDGE = 250;
    r.RELEASES = "XXXX";
    return r;
}

TEST(DerivedValues, FollowWhatChangedSinceTheRowWasStored) {
    struct Case {
        const char* change;
        std::function<void(pmn_record&)> make;
        double stack[2], fugitive[2];  // annual, 24 hours, mg/m3
        double sludge, sludgeDays;
    };
    const Case cases[] = {
        {"nothing", [](pmn_record&) {}, {4e-3, 2e-2}, {8e-3, 4e-2}, 2, 250},
        // Days: the annual average in proportion, the worst day not.
        {"stack days 200 -> 100",
         [](pmn_record& r) { r.INCINDAYS = 100; },
         {2e-3, 2e-2},
         {8e-3, 4e-2},
         2,
         250},
        {"fugitive days 100 -> 250",
         [](pmn_record& r) { r.FUGDAYLO = 250; },
         {4e-3, 2e-2},
         {2e-2, 4e-2},
         2,
         250},
        // The release: both averages in proportion.
        {"stack release 2 -> 3",
         [](pmn_record& r) { r.INCINREL = 3; },
         {6e-3, 3e-2},
         {8e-3, 4e-2},
         2,
         250},
        // Removal: the share that passes, 0.5 -> 0.25 and 0.8 -> 0.4.
        {"removals 50 -> 75 and 20 -> 60",
         [](pmn_record& r) {
             r.INCIN_LO = 75;
             r.INCIN_HI = 60;
         },
         {2e-3, 1e-2},
         {4e-3, 2e-2},
         2,
         250},
        // All at once: 4e-3 x 3/2 x 0.25/0.5 x 100/200 = 1.5e-3; 2e-2 x 3/2 x 1/2 = 1.5e-2.
        {"stack release, removal and days",
         [](pmn_record& r) {
             r.INCINREL = 3;
             r.INCIN_LO = 75;
             r.INCINDAYS = 100;
         },
         {1.5e-3, 1.5e-2},
         {8e-3, 4e-2},
         2,
         250},
        // Stored for a release removed whole, or on 0 days: nothing to scale from; the pair is
        // cleared so that the predictor is asked for.
        {"stack days 0 stored, now 100",
         [](pmn_record& r) { r.INCINDAYS = 100; },
         {0, 0},
         {8e-3, 4e-2},
         2,
         250},
        // A pair set with the store (the predictor's answer, a typed value) is its own.
        {"stack days and a new pair",
         [](pmn_record& r) {
             r.INCINDAYS = 100;
             r.IREL_DOWN = 5e-3;
             r.ACUTE_CONC = 3e-2;
         },
         {5e-3, 3e-2},
         {8e-3, 4e-2},
         2,
         250},
        // Sludge: the adsorption's share of the water release, on the water days.
        {"water 10 -> 15 on 300 days",
         [](pmn_record& r) {
             r.H2O_HI = 15;
             r.H2ODAYHI = 300;
         },
         {4e-3, 2e-2},
         {8e-3, 4e-2},
         3,
         300},
        {"adsorption 20 -> 50",
         [](pmn_record& r) { r.SLUDGEAB = 50; },
         {4e-3, 2e-2},
         {8e-3, 4e-2},
         5,
         250},
        {"treatment loss 35 %",
         [](pmn_record& r) { r.LOSS2SLUDG = 35; },
         {4e-3, 2e-2},
         {8e-3, 4e-2},
         3.5,
         250},
        // A release taken off landfill holds no sludge, whatever the water: none is reported
        // under a landfill part it does not have.
        {"water 10 -> 15 without the landfill mark",
         [](pmn_record& r) {
             r.H2O_HI = 15;
             r.H2ODAYHI = 300;
             r.RELEASES = "X0XX";
         },
         {4e-3, 2e-2},
         {8e-3, 4e-2},
         0,
         250},
        {"adsorption 20 -> 30 % without the landfill mark",
         [](pmn_record& r) {
             r.SLUDGEAB = 30;
             r.RELEASES = "X0XX";
         },
         {4e-3, 2e-2},
         {8e-3, 4e-2},
         0,
         250},
        // 35 % of 2 works out as 0.7000000000000001 and reads back from the table as 0.7: still
        // the share, it follows the water to 35 % of 5.
        {"water 2 -> 5 at 35 %, the share read back from the table",
         [](pmn_record& r) { r.H2O_HI = 5; },
         {4e-3, 2e-2},
         {8e-3, 4e-2},
         1.75,
         250},
        {"water 10 -> 15 with a typed sludge of 4",
         [](pmn_record& r) {
             r.H2O_HI = 15;
             r.SORPTION = 4;
         },
         {4e-3, 2e-2},
         {8e-3, 4e-2},
         4,
         250},
        // To nothing too: the worked sludge and the days taken from the water follow it to 0.
        {"water 10 -> 0 on 0 days",
         [](pmn_record& r) {
             r.H2O_HI = 0;
             r.H2ODAYHI = 0;
         },
         {4e-3, 2e-2},
         {8e-3, 4e-2},
         0,
         0},
        {"water 10 -> 0 on 0 days with a typed sludge of 4",
         [](pmn_record& r) {
             r.H2O_HI = 0;
             r.H2ODAYHI = 0;
             r.SORPTION = 4;
         },
         {4e-3, 2e-2},
         {8e-3, 4e-2},
         4,
         0},
        {"water days 250 -> 300 with typed sludge days of 150",
         [](pmn_record& r) {
             r.H2ODAYHI = 300;
             r.DAYSSLUDGE = 150;
         },
         {4e-3, 2e-2},
         {8e-3, 4e-2},
         2,
         150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        pmn_record stored = Stored();
        if (std::string(c.change) == "stack days 0 stored, now 100")
            stored.INCINDAYS = 0;
        if (std::string(c.change).rfind("water 2 -> 5", 0) == 0) {
            stored.H2O_HI = 2;
            stored.SLUDGEAB = 35;
            stored.SORPTION = 0.7;
        }
        pmn_record now = stored;
        c.make(now);
        FollowStoredRow(now, stored);
        EXPECT_DOUBLE_EQ(now.IREL_DOWN, c.stack[0]);
        EXPECT_DOUBLE_EQ(now.ACUTE_CONC, c.stack[1]);
        EXPECT_DOUBLE_EQ(now.IREL_DOWNF, c.fugitive[0]);
        EXPECT_DOUBLE_EQ(now.ACUTECONCF, c.fugitive[1]);
        EXPECT_DOUBLE_EQ(now.SORPTION, c.sludge);
        EXPECT_EQ(now.DAYSSLUDGE, c.sludgeDays);
    }
}

// The landfill mark goes with a worked sludge that followed the water to 0, unless a non-sludge
// part still goes to landfill; a typed sludge keeps it.
TEST(DerivedValues, TheLandfillMarkGoesWithTheLastOfTheLandfill) {
    struct Case {
        const char* name;
        double landfill, typedSludge;  // typedSludge 0: the worked 2 kg/site/day
        const char* releases;
        bool wentToNothing;
    };
    const Case cases[] = {
        {"worked sludge alone", 0, 0, "0000", true},
        {"worked sludge beside a non-sludge part", 3, 0, "0X00", true},
        {"typed sludge", 0, 4, "0X00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pmn_record before = Stored();
        before.RELEASES = "XX00";
        before.LANDREL = c.landfill;
        if (c.typedSludge > 0)
            before.SORPTION = c.typedSludge;
        pmn_record now = before;
        now.RELEASES = "0X00";  // surface water unticked
        now.H2O_HI = 0;
        now.H2ODAYHI = 0;
        EXPECT_EQ(FollowWaterRelease(now, before), c.wentToNothing);
        EXPECT_EQ(now.RELEASES, c.releases);
        EXPECT_DOUBLE_EQ(now.SORPTION, c.typedSludge);
        EXPECT_DOUBLE_EQ(now.LANDREL, c.landfill);
    }
}

// A row without a facility keeps none of the facility's values; a flow the person set (flagged
// "*") stays.
TEST(DerivedValues, ARowWithoutAFacilityKeepsNoneOfItsValues) {
    pmn_record r;
    r.NPDES = "NY0020371";
    r.FAC_NAME = "Plant";
    r.FAC_LOC = "Town NY 12345";
    r.REACH = "04011939805";
    r.REACHNAME = "SORREL RUN";
    r.NUM_GAGES = 2;
    r.GAGE_POS = 1;
    r.PLANTFLO = 4.5;
    r.MEANFLOW = 3111.243;
    r.HARFLOW = 900;
    r.FLOW7Q10 = 220.849;
    r.FLOW30Q5 = 300;
    r.FLOW1Q10 = 180;
    const pmn_record atFacility = r;
    ClearFacilityValuesWithoutFacility(r);
    EXPECT_EQ(r.NUM_GAGES, 2);
    EXPECT_EQ(r.HARFLOW, 900);
    EXPECT_EQ(r.FAC_NAME, "Plant");

    r.NPDES.clear();
    r.FL7Q10FLG = "*";
    ClearFacilityValuesWithoutFacility(r);
    for (const std::string* text : {&r.FAC_NAME, &r.FAC_LOC, &r.REACH, &r.REACHNAME})
        EXPECT_EQ(*text, "");
    for (double value :
         {r.NUM_GAGES, r.GAGE_POS, r.PLANTFLO, r.MEANFLOW, r.HARFLOW, r.FLOW30Q5, r.FLOW1Q10})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(r.FLOW7Q10, atFacility.FLOW7Q10) << "set by the person";
}

}  // namespace
