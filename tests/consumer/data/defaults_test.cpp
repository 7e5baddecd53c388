// Defaults by scenario and age group from small fixture tables and from the shipped ones.
#include "consumer/data/defaults.h"

#include <gtest/gtest.h>

#include "consumer/model/case_reset.h"
#include "consumer/model/case_state.h"
#include "tests/consumer/data/table_fixture.h"
#include "tests/consumer/model/test_folder.h"

namespace {

using namespace consumer;
using consumer_test::Field;
using consumer_test::MakeTable;

// A working folder whose dbfiles hold the given cnsmrdef and efmodule rows.
class DefaultsTest : public ::testing::Test {
  protected:
    // Points the global WorkingFolder at a fresh folder with an empty dbfiles directory, sets
    // stand-alone mode and resets the inputs. Each test therefore starts from reset values, and
    // the only tables that exist are the ones the test writes.
    DefaultsTest() : folder_("consumer_defaults") {
        std::filesystem::create_directories(folder_.File("dbfiles"));
        WorkingFolder = folder_.Folder();
        RunMode = kRunStandAlone;
        ResetCaseIdentity(in_);
        ResetExposureInputs(in_, results_);
    }
    // Clears the global folder so that later tests which never set it don't read from this
    // fixture's folder.
    ~DefaultsTest() override { WorkingFolder.clear(); }

    // The cnsmrdef columns are a 35-character scenario name, eleven numeric fields with four
    // decimals, then a two-digit room and start hour. Row cells follow this order, so index 9 is
    // SABODY, 10 is SAHAND, 12 is ROOM and 13 is START. A row may be shorter than the column list,
    // as the two-cell "Latex Paint" row shows.
    void Products(const std::vector<std::vector<std::string>>& rows) {
        std::vector<tables::FieldDef> fields = {Field("SCENARIO", 'C', 35)};
        for (const char* name : {"EVENTS", "MASSCT", "MASSHE", "DURCT", "DURHE", "AIREXRATE",
                                 "AMTSKIN", "YEARSUSE", "SABODY", "SAHAND", "DERMDUR"}) {
            fields.push_back(Field(name, 'N', 12, 4));
        }
        fields.push_back(Field("ROOM", 'N', 2));
        fields.push_back(Field("START", 'N', 2));
        MakeTable(folder_.File("dbfiles"), "cnsmrdef", fields, rows);
    }
    // efmodule rows pair a label of up to 51 characters with a value. The tests below show that a
    // later row overrides an earlier row that sets the same member.
    void Factors(const std::vector<std::vector<std::string>>& rows) {
        MakeTable(folder_.File("dbfiles"), "efmodule",
                  {Field("FIELD", 'C', 51), Field("EFHVALUE", 'N', 12, 4)}, rows);
    }

    consumer_test::TestFolder folder_;
    ExposureInputs in_;
    ExposureResults results_;
};

// Every numeric cell differs from the others, so each expectation shows which column fed which
// member.
const std::vector<std::string> kCleaner = {"General Purpose Cleaner",
                                           "104",
                                           "30",
                                           "120",
                                           "0.25",
                                           "1",
                                           "0.45",
                                           "0.0007",
                                           "57",
                                           "12",
                                           "3",
                                           "0.5",
                                           "2",
                                           "9"};

// The reset scenario name matches the cleaner rows. The earlier "Latex Paint" row is skipped, and
// of the two cleaner rows the first wins, so EVENTSPERYEAR is 104 and not 999.
TEST_F(DefaultsTest, FirstMatchingProductRowWinsAndTheFixedRulesFollow) {
    std::vector<std::string> second = kCleaner;
    second[1] = "999";
    Products({{"Latex Paint", "2"}, kCleaner, second});
    LoadProductDefaults(in_);
    EXPECT_EQ(in_.EVENTSPERYEAR, 104);
    EXPECT_EQ(in_.MassUsedCentral, 30);
    EXPECT_EQ(in_.MassUsedHighEnd, 120);
    EXPECT_EQ(in_.DurationCentral, 0.25);
    EXPECT_EQ(in_.DurationHighEnd, 1);
    EXPECT_EQ(in_.AIREXRATE, 0.45);
    EXPECT_EQ(in_.AmountOnSkin, 0.0007);
    EXPECT_EQ(in_.YEARSOFUSE, 57);
    EXPECT_EQ(in_.SurfaceAreaBody, 12);
    EXPECT_EQ(in_.SurfaceAreaHands, 3);
    EXPECT_EQ(in_.DermalEventDuration, 0.5);
    EXPECT_EQ(in_.ROOMOFUSE, 2);
    EXPECT_EQ(in_.STARTTIME, 9);
    // These members don't come from row cells. Lifetime is 78, the adult averaging time copies the
    // years of use, room 2 gives 36, body frequency copies the 104 events, and the adult use-day
    // pattern is set.
    EXPECT_EQ(in_.YEARSLIFETIME, 78.0);
    EXPECT_EQ(in_.AveragingTimeAdd, 57);  // adults: the years of use
    EXPECT_EQ(in_.ZONE1VOL, 36.0);        // kitchen
    EXPECT_EQ(in_.FrequencyBody, 104);
    EXPECT_EQ(in_.ActivityPattern, kAdultUseDayPattern);
}

// The age group's years of use; the daily dose is averaged over them (an averaging time of its
// own would average a youth's 5 years over 16).
TEST_F(DefaultsTest, AgeGroupsSetYearsOfUseAndTheAveragingTimeFollows) {
    // The same in_ is reused across passes. Setting AveragingTimeAdd back to 16 each time proves
    // that every load overwrites it.
    Products({kCleaner});
    struct Case {
        int group;
        const char* scenario;
        double years;
    };
    // For the cleaner, groups 2, 3 and 7 get 5 years, group 4 gets 3, group 5 gets 2 and group 6
    // gets 1. "User Defined" has no row, yet it still gets 0 for group 2 and 1 for group 6.
    const Case cases[] = {
        {2, "General Purpose Cleaner", 5},
        {3, "General Purpose Cleaner", 5},
        {4, "General Purpose Cleaner", 3},
        {5, "General Purpose Cleaner", 2},
        {6, "General Purpose Cleaner", 1},
        {7, "General Purpose Cleaner", 5},
        {2, "User Defined", 0},
        {6, "User Defined", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + c.scenario);
        in_.AgeGroup = c.group;
        in_.ScenarioName = c.scenario;
        in_.AveragingTimeAdd = 16;
        LoadProductDefaults(in_);
        EXPECT_EQ(in_.YEARSOFUSE, c.years);
        EXPECT_EQ(in_.AveragingTimeAdd, c.years);
        // "User Defined" gets fixed values that are not in the table: room 6 with the same 2.4
        // volume as in the room test below, and all-'6' patterns for both use and non-use days.
        if (std::string(c.scenario) == "User Defined") {
            EXPECT_EQ(in_.ActivityPattern, "6666666666666666666666666");
            EXPECT_EQ(in_.NonUseDayPattern, "6666666666666666666666666");
            EXPECT_EQ(in_.ROOMOFUSE, 6);
            EXPECT_EQ(in_.ZONE1VOL, 2.4);
        } else {
            EXPECT_EQ(in_.ActivityPattern, kNonAdultUseDayPattern);
        }
    }
}

// Volumes by room: rooms 1, 2 and 5 give 36, room 3 gives 18, room 4 gives 48, and rooms 6 and 7
// give 2.4. Each pass rewrites the table with a new ROOM cell and reloads it.
TEST_F(DefaultsTest, RoomVolumesAndProductRules) {
    const std::pair<int, double> rooms[] = {{1, 36}, {2, 36},  {3, 18}, {4, 48},
                                            {5, 36}, {6, 2.4}, {7, 2.4}};
    for (auto [room, volume] : rooms) {
        std::vector<std::string> row = kCleaner;
        row[12] = std::to_string(room);
        Products({row});
        LoadProductDefaults(in_);
        EXPECT_EQ(in_.ZONE1VOL, volume) << room;
    }
    // Laundry detergent sets body frequency to 52 instead of copying the 104 events per year.
    std::vector<std::string> laundry = kCleaner;
    laundry[0] = "Laundry Detergent";
    Products({laundry});
    in_.ScenarioName = "Laundry Detergent";
    LoadProductDefaults(in_);
    EXPECT_EQ(in_.FrequencyBody, 52.0);
}

// The SABODY and SAHAND cells hold 111 and 222, so reading 408.6 and 19.68 shows that the areas
// come from the age-group 4 toddler factor rows instead. Hand frequency moves from 5 to 730.
TEST_F(DefaultsTest, BarSoapTakesItsSurfaceAreasFromTheExposureFactors) {
    std::vector<std::string> soap = kCleaner;
    soap[0] = "Bar Soap";
    soap[9] = "111";  // never used for bar soap
    soap[10] = "222";
    Products({soap});
    Factors({{"SA/BW-Body-Toddlers(age 3-5)", "408.6"},
             {"SA/BW-Hand-Toddlers(age 3-5)", "19.68"},
             {"Body Weight-Toddlers(age 3-5)", "18.6"}});
    // Number 7 from the scenario page, or 0 after a chemical-id start that named the product.
    for (int number : {7, 0}) {
        SCOPED_TRACE(number);
        in_.ScenarioName = "Bar Soap";
        in_.ScenarioNumber = number;
        in_.AgeGroup = 4;
        in_.FrequencyHands = 5;
        // Zeroed before each pass so that the second pass can't succeed on values left over from
        // the first.
        in_.SurfaceAreaBody = in_.SurfaceAreaHands = in_.DermalEventDuration = 0;
        LoadProductDefaults(in_);
        EXPECT_EQ(in_.SurfaceAreaBody, 408.6);
        EXPECT_EQ(in_.SurfaceAreaHands, 19.68);
        EXPECT_EQ(in_.BODYWEIGHT, 18.6);
        EXPECT_EQ(in_.FrequencyHands, 730.0);
        EXPECT_EQ(in_.DermalEventDuration, 0.5);  // the fields after them are still read
    }
}

// No tables are written. Members set beforehand keep their values, while lifetime 78 and the room
// volume still come from the fixed rules.
TEST_F(DefaultsTest, MissingTablesLeaveMembersAndStillApplyTheFixedRules) {
    in_.EVENTSPERYEAR = 7;
    in_.BODYWEIGHT = 65;
    LoadProductDefaults(in_);
    LoadExposureFactors(in_);
    EXPECT_EQ(in_.EVENTSPERYEAR, 7);
    EXPECT_EQ(in_.BODYWEIGHT, 65);
    EXPECT_EQ(in_.YEARSLIFETIME, 78.0);
    EXPECT_EQ(in_.ZONE1VOL, 18.0);  // room 3 of the reset
}

// With the reset age group the Adult rows apply. "Averaging Time Cancer" feeds YEARSLIFETIME, and
// of the two House Volume rows the second (492) stays. "SA/BW-Adult" is ignored because the
// scenario isn't bar soap.
TEST_F(DefaultsTest, ExposureFactorsByAgeGroupAndModeLaterRowsWin) {
    Factors({
        {"Body Weight-Adult", "80"},
        {"Inhalation Rate-Adult", "0.89"},
        {"Inhalation Rate After Use", "0.66"},
        {"Averaging Time Cancer", "70"},
        {"House Volume", "400"},
        {"House Volume", "492"},
        {"Body Weight-Child(age 6-10)", "31.8"},
        {"Inhalation Rate-Child(age 6-10)", "0.69"},
        {"Inhalation Rate-Child(age 6-10) After", "0.5"},
        {"SA/BW-Adult", "241.3"},
    });
    LoadExposureFactors(in_);
    EXPECT_EQ(in_.BODYWEIGHT, 80);
    EXPECT_EQ(in_.INHALRATEDURINGUSE, 0.89);
    EXPECT_EQ(in_.INHALRATEAFTERUSE, 0.66);
    EXPECT_EQ(in_.YEARSLIFETIME, 70);
    EXPECT_EQ(in_.HOUSEVOL, 492);       // the later row wins
    EXPECT_EQ(in_.SurfaceAreaBody, 0);  // only for bar soap

    // A child outside linked mode: the group's own after-use row comes later and wins.
    in_.AgeGroup = 3;
    LoadExposureFactors(in_);
    EXPECT_EQ(in_.BODYWEIGHT, 31.8);
    EXPECT_EQ(in_.INHALRATEDURINGUSE, 0.69);
    EXPECT_EQ(in_.INHALRATEAFTERUSE, 0.5);

    // Linked mode keeps the body weight and lifetime of the request.
    RunMode = kRunLinked;
    in_.BODYWEIGHT = 30;
    in_.YEARSLIFETIME = 75;
    LoadExposureFactors(in_);
    EXPECT_EQ(in_.BODYWEIGHT, 30);
    EXPECT_EQ(in_.YEARSLIFETIME, 75);
    // Restores the global mode for later tests; this line runs even when an EXPECT above fails,
    // since EXPECT failures don't stop the test.
    RunMode = kRunStandAlone;
}

TEST_F(DefaultsTest, AgeGroupFactorsAndHouseVolume) {
    Factors({
        {"Body Weight-Adult", "80"},
        {"Inhalation Rate-Adult", "0.89"},
        {"Inhalation Rate After Use", "0.66"},
        {"SA/BW-Body-Adult", "100"},
        {"SA/BW-Hand-Adult", "12.26"},
        {"SA/BW-Adult", "241.3"},
        {"House Volume", "492"},
    });
    // LoadAgeGroupFactors applies in linked mode too, unlike the body-weight and lifetime rule
    // tested above.
    RunMode = kRunLinked;  // no mode condition here
    in_.ScenarioName = "Bar Soap";
    LoadAgeGroupFactors(in_);
    EXPECT_EQ(in_.BODYWEIGHT, 80);
    EXPECT_EQ(in_.INHALRATEAFTERUSE, 0.66);
    // "SA/BW-Body-Adult" gives 100 first, then the later generic row replaces it.
    EXPECT_EQ(in_.SurfaceAreaBody, 241.3);  // "SA/BW-Adult" comes later
    EXPECT_EQ(in_.SurfaceAreaHands, 12.26);
    // House volume is left at 0 here and only LoadHouseVolume sets it.
    EXPECT_EQ(in_.HOUSEVOL, 0);
    LoadHouseVolume(in_);
    EXPECT_EQ(in_.HOUSEVOL, 492);
    RunMode = kRunStandAlone;
}

// Uses the shipped tables under the program folder's kiv directory in chemical-id mode. One call
// loads the scenario row, keyword, class and age-group factors, and also sets the global
// ScenarioChosen and the apply count.
TEST(ShippedDefaults, ScenarioByIndexFromTheProgramFoldersTables) {
    WorkingFolder = std::string(OMBRIX_PROGRAM_DIR) + "/kiv/";
    RunMode = kRunChemicalId;
    ExposureInputs in;
    ExposureResults results;
    ResetCaseIdentity(in);
    ResetExposureInputs(in, results);
    in.AgeGroup = 3;
    SelectScenarioByIndex(in, 2);  // Fabric Protector
    EXPECT_EQ(in.ScenarioName, "Fabric Protector");
    EXPECT_EQ(in.ScenarioKeyword, "sprayedsurface");
    EXPECT_EQ(in.ScenarioClass, 1);
    EXPECT_EQ(in.AgeGroup, 3);  // set directly, the age group stays
    EXPECT_GT(in.MassUsedCentral, 0);
    EXPECT_EQ(in.HOUSEVOL, 492);
    EXPECT_EQ(in.BODYWEIGHT, 31.8);
    EXPECT_EQ(ScenarioChosen, 1);
    EXPECT_EQ(in.ScenarioApplyCount, 2);

    // Index 0's keyword gives class 2, which moves the age group from 3 to 1 and brings the adult
    // body weight of 80. Class 1 above kept group 3.
    SelectScenarioByIndex(in, 0);  // the cleaner's class comes from its keyword: an adult case
    EXPECT_EQ(in.ScenarioKeyword, "appliedsurfacecleaner");
    EXPECT_EQ(in.ScenarioClass, 2);
    EXPECT_EQ(in.AgeGroup, 1);
    EXPECT_EQ(in.BODYWEIGHT, 80);
    // An adult's use hours get the room digit from the start hour.
    EXPECT_EQ(in.ActivityPattern[static_cast<size_t>(in.STARTTIME)],
              static_cast<char>('0' + in.ROOMOFUSE));
    // Looks a name up against the scenario list and returns -1 when no scenario has that name.
    EXPECT_EQ(ScenarioIndexOfName("Used Motor Oil"), 7);
    EXPECT_EQ(ScenarioIndexOfName("Something"), -1);
    // Restores both globals so later tests don't read the shipped tables or run in chemical-id
    // mode.
    WorkingFolder.clear();
    RunMode = kRunStandAlone;
}

}  // namespace
