// Saving and loading release rows of the scenario table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <variant>

#include "data_layer_fixture.h"
#include "platform/sys/text.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_reset.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"

namespace {

using fixture::DataLayerTest;

using Member = std::variant<std::string pmn_record::*, double pmn_record::*, int pmn_record::*,
                            bool pmn_record::*>;

// A field that is saved from and loaded into the member of the same name.
struct PlainField {
    // Field name in the scenario table.
    const char* field;
    // Pointer to the record member, typed by the variant so that the helpers below can pick a text
    // form for each kind.
    Member member;
};

// Each field the test expects to be saved under its own name and loaded back unchanged. A field's
// position in this list picks its test value in ValueFor.
const PlainField kPlainFields[] = {
    {"MODGUYS", &pmn_record::MODGUYS},
    {"CHEMNAME", &pmn_record::CHEMNAME},
    {"RELEASE", &pmn_record::RELEASE},
    {"FAC_NAME", &pmn_record::FAC_NAME},
    {"FAC_LOC", &pmn_record::FAC_LOC},
    {"NPDES", &pmn_record::NPDES},
    {"YEARS_USE", &pmn_record::YEARS_USE},
    {"H2O_HI", &pmn_record::H2O_HI},
    {"H2ODAYLO", &pmn_record::H2ODAYLO},
    {"LANDREL", &pmn_record::LANDREL},
    {"WSOLUBLE", &pmn_record::WSOLUBLE},
    {"KOW", &pmn_record::KOW},
    {"HENRY", &pmn_record::HENRY},
    {"WTFRAC_MED", &pmn_record::WTFRAC_MED},
    {"WTFRAC_90", &pmn_record::WTFRAC_90},
    {"MELT_PT", &pmn_record::MELT_PT},
    {"GAGE_POS", &pmn_record::GAGE_POS},
    {"NUM_GAGES", &pmn_record::NUM_GAGES},
    {"ED_KIV", &pmn_record::ED_KIV},
    {"DO_PDM", &pmn_record::DO_PDM},
    {"AEROSOL", &pmn_record::AEROSOL},
    {"PRODNAME", &pmn_record::PRODNAME},
    {"SPECEVAL", &pmn_record::SPECEVAL},
    {"CRITTERS", &pmn_record::CRITTERS},
    {"NOWATER", &pmn_record::NOWATER},
    {"NOLAND", &pmn_record::NOLAND},
    {"NOAIR", &pmn_record::NOAIR},
    {"DATATEMP", &pmn_record::DATATEMP},
    {"SORPTION", &pmn_record::SORPTION},
    {"SLUDGEAB", &pmn_record::SLUDGEAB},
    {"LOSS2SLUDG", &pmn_record::LOSS2SLUDG},
    {"PRODVOL", &pmn_record::PRODVOL},
    {"INCINREL", &pmn_record::INCINREL},
    {"INCINDAYS", &pmn_record::INCINDAYS},
    {"FUGREL", &pmn_record::FUGREL},
    {"FUGDAYLO", &pmn_record::FUGDAYLO},
    {"SITE_LO", &pmn_record::SITE_LO},
    {"RELEASES", &pmn_record::RELEASES},
    {"VP", &pmn_record::VP},
    {"BCF", &pmn_record::BCF},
    {"MW", &pmn_record::MW},
    {"COC0", &pmn_record::COC0},
    {"COC1", &pmn_record::COC1},
    {"COC2", &pmn_record::COC2},
    {"WWT_LOW", &pmn_record::WWT_LOW},
    {"WWT_HI", &pmn_record::WWT_HI},
    {"DWT", &pmn_record::DWT},
    {"INCIN_LO", &pmn_record::INCIN_LO},
    {"INCIN_HI", &pmn_record::INCIN_HI},
    {"MIGRATE", &pmn_record::MIGRATE},
    {"WHICHANAL", &pmn_record::WHICHANAL},
    {"MIGFACT", &pmn_record::MIGFACT},
    {"PLANTFLO", &pmn_record::PLANTFLO},
    {"EFFFLG", &pmn_record::EFFFLG},
    {"HARFLOW", &pmn_record::HARFLOW},
    {"HARMNFLG", &pmn_record::HARMNFLG},
    {"MEANFLOW", &pmn_record::MEANFLOW},
    {"MEANFLG", &pmn_record::MEANFLG},
    {"FLOW30Q5", &pmn_record::FLOW30Q5},
    {"FL30Q5FLG", &pmn_record::FL30Q5FLG},
    {"FLOW1Q10", &pmn_record::FLOW1Q10},
    {"FL1Q10FLG", &pmn_record::FL1Q10FLG},
    {"FLOW7Q10", &pmn_record::FLOW7Q10},
    {"FL7Q10FLG", &pmn_record::FL7Q10FLG},
    {"IREL_DOWN", &pmn_record::IREL_DOWN},
    {"ACUTE_CONC", &pmn_record::ACUTE_CONC},
    {"IREL_DOWNF", &pmn_record::IREL_DOWNF},
    {"ACUTECONCF", &pmn_record::ACUTECONCF},
    {"DAYSSLUDGE", &pmn_record::DAYSSLUDGE},
    {"DAYSNSLUDG", &pmn_record::DAYSNSLUDG},
    {"STK_HT", &pmn_record::STK_HT},
    {"STKHTU", &pmn_record::STKHTU},
    {"STK_DIAM", &pmn_record::STK_DIAM},
    {"STKDMU", &pmn_record::STKDMU},
    {"STK_VEL", &pmn_record::STK_VEL},
    {"STKVELU", &pmn_record::STKVELU},
    {"STK_TEMP", &pmn_record::STK_TEMP},
    {"STKTMPU", &pmn_record::STKTMPU},
    {"AMB_TMP", &pmn_record::AMB_TMP},
    {"AMBTMPU", &pmn_record::AMBTMPU},
    {"FUGRELHT", &pmn_record::FUGRELHT},
    {"FUGRELHTU", &pmn_record::FUGRELHTU},
    {"FIELDWIDTH", &pmn_record::FIELDWIDTH},
    {"FWIDTHU", &pmn_record::FWIDTHU},
    {"FIELDLEN", &pmn_record::FIELDLEN},
    {"FIELDLENU", &pmn_record::FIELDLENU},
    {"LAND_USE", &pmn_record::LAND_USE},
    {"METCLASS", &pmn_record::METCLASS},
    {"STABCLASS", &pmn_record::STABCLASS},
    {"WNDSPD", &pmn_record::WNDSPD},
    {"WNDSPDU", &pmn_record::WNDSPDU},
    {"DOWNWASH", &pmn_record::DOWNWASH},
    {"FACLEN", &pmn_record::FACLEN},
    {"FACLENU", &pmn_record::FACLENU},
    {"FACWD", &pmn_record::FACWD},
    {"FACWDU", &pmn_record::FACWDU},
    {"FACHT", &pmn_record::FACHT},
    {"FACHTU", &pmn_record::FACHTU},
    {"BW", &pmn_record::BW},
    {"FISH", &pmn_record::FISH},
    {"FISHCHRON", &pmn_record::FISHCHRON},
    {"DRINKCHRON", &pmn_record::DRINKCHRON},
    {"DRINK", &pmn_record::DRINK},
    {"INHALE", &pmn_record::INHALE},
    {"CANCERAT", &pmn_record::CANCERAT},
    {"NCANCERAT", &pmn_record::NCANCERAT},
    {"EXPDURCAN", &pmn_record::EXPDURCAN},
    {"EXPDURNCAN", &pmn_record::EXPDURNCAN},
    {"KIV_SCEN", &pmn_record::KIV_SCEN},
    {"SA_BODY", &pmn_record::SA_BODY},
    {"SA_HAND", &pmn_record::SA_HAND},
    {"POP_NUM", &pmn_record::POP_NUM},
    {"REMARKS", &pmn_record::REMARKS},
};

// A distinct value per field, so that two fields swapped show up. Texts fit their fields.
std::string ValueFor(std::size_t i, const Member& member) {
    // The base 1.125 and the step 3.25 are exact in binary, so "%.3f" prints them without
    // rounding. Index 0 gives "1.125" and index 2 gives "7.625".
    if (std::holds_alternative<double pmn_record::*>(member)) {
        return sys::Format("%.3f", 1.125 + 3.25 * double(i));
    }
    // Integers cycle from 1 to 5, so a value stays small enough for narrow integer fields.
    if (std::holds_alternative<int pmn_record::*>(member)) {
        return sys::Format("%d", int(i % 5) + 1);
    }
    // Odd indexes give true and even ones give false, so neighbouring flags differ.
    if (std::holds_alternative<bool pmn_record::*>(member)) {
        return i % 2 ? "T" : "F";
    }
    // An empty result marks a text member; ExpectedValues then asks TextValueFor for a value.
    return "";
}

// Fields with a fixed format or a short width get a fitting text. Every other text field gets its
// own name followed by ", with comma", so a comma inside a stored text must survive the save and
// the load.
std::string TextValueFor(const std::string& field) {
    static const std::map<std::string, std::string> texts = {
        {"MODGUYS", "110000011"}, {"SPECEVAL", "10"},        {"RELEASES", "XX0X"},
        {"EFFFLG", "*"},          {"HARMNFLG", "*"},         {"MEANFLG", "*"},
        {"FL30Q5FLG", "*"},       {"FL1Q10FLG", "*"},        {"FL7Q10FLG", "*"},
        {"NPDES", "ABC"},         {"STKHTU", "ft"},          {"STKDMU", "in"},
        {"STKVELU", "ft/sec"},    {"STKTMPU", "F"},          {"AMBTMPU", "C"},
        {"FUGRELHTU", "yd"},      {"FWIDTHU", "km"},         {"FIELDLENU", "mi"},
        {"LAND_USE", "Urban"},    {"METCLASS", "Urban met"}, {"WNDSPDU", "m/sec"},
        {"FACLENU", "cm"},        {"FACWDU", "mm"},          {"FACHTU", "ft"}};
    const auto found = texts.find(field);
    return found != texts.end() ? found->second : field + " text, with comma";
}

void SetMember(pmn_record& r, const Member& member, const std::string& text) {
    std::visit(
        [&](auto pointer) {
            using T = std::remove_cvref_t<decltype(r.*pointer)>;
            if constexpr (std::is_same_v<T, std::string>) {
                r.*pointer = text;
            } else if constexpr (std::is_same_v<T, bool>) {
                r.*pointer = text == "T";
            } else {
                // Integers go through strtod and a cast, so "3" gives 3. The texts come from
                // ValueFor, so they never carry a fraction.
                r.*pointer = static_cast<T>(std::strtod(text.c_str(), nullptr));
            }
        },
        member);
}

// Renders a member in the same form that ValueFor and TextValueFor produce, so a loaded record can
// be compared with the expected map as text.
std::string MemberText(const pmn_record& r, const Member& member) {
    return std::visit(
        [&](auto pointer) -> std::string {
            using T = std::remove_cvref_t<decltype(r.*pointer)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return r.*pointer;
            } else if constexpr (std::is_same_v<T, bool>) {
                return r.*pointer ? "T" : "F";
            } else if constexpr (std::is_same_v<T, int>) {
                return sys::Format("%d", r.*pointer);
            } else {
                return sys::Format("%.3f", r.*pointer);
            }
        },
        member);
}

// Builds the expected text for every plain field. The counter advances for text fields too, so a
// numeric field's value depends on its place in kPlainFields.
std::map<std::string, std::string> ExpectedValues() {
    std::map<std::string, std::string> values;
    std::size_t i = 0;
    for (const PlainField& f : kPlainFields) {
        std::string value = ValueFor(i++, f.member);
        if (value.empty()) {
            value = TextValueFor(f.field);
        }
        values[f.field] = value;
    }
    return values;
}

// Independent reading of a stored value in the form MemberText gives.
std::string StoredText(const std::string& raw, const Member& member) {
    // A double is normalised to three decimals, so repr output such as "7.625" compares equal.
    // Other kinds are compared as the reader prints them: booleans as T or F and integers without
    // decimals.
    if (std::holds_alternative<double pmn_record::*>(member)) {
        return sys::Format("%.3f", std::strtod(raw.c_str(), nullptr));
    }
    return raw;
}

class ScenarioRowTest : public DataLayerTest {};

// Checks that each plain field is saved under its own name, that fields outside the saver's reach
// keep their stored values, and that a load fills only what the row holds and derives the rest.
TEST_F(ScenarioRowTest, EveryFieldIsSavedUnderItsNameAndLoadedBack) {
    // A row that exists already, with the fields the saver must leave alone.
    Add("nyr01.dbf", {{"PMN_ID", "CHEM,A,2"},
                      {"TER_HT", "5.5"},
                      {"TERHTU", "ft"},
                      {"NEAR_RES", "250"},
                      {"NEARRESU", "yd"},
                      {"SWMEMO", "Surface water note"},
                      {"FUGMEMO", "Fugitive note"},
                      {"STKMEMO", "Stack note"},
                      {"LNDMEMO", "Landfill note"}});
    OpenTables();
    const auto expected = ExpectedValues();
    ResetScenarioRecord();
    // r refers to CurrentPmn, so it still sees the global after the record is replaced further
    // down.
    pmn_record& r = CurrentPmn;
    // The key is the one of the row added above, whose untouched fields are checked after the
    // save.
    SplitReleaseKey("CHEM,A,2");
    for (const PlainField& f : kPlainFields) {
        SetMember(r, f.member, expected.at(f.field));
    }
    r.SIC_CODE = 0;  // the category lookup has its own test
    // The high-side values are set apart from their low-side partners, so the checks below can
    // tell whether the saver writes them or derives them.
    r.H2O_LO = 77;
    r.H2ODAYHI = 78;
    r.FUGDAYHI = 79;
    r.SITE_HI = 80;
    r.REACH = "REACH-9";
    r.REACHNAME = "Reach name";
    // TER_HT and NEAR_RES are set away from their stored 5.5 and 250; the file must still hold the
    // old values after the save.
    r.TER_HT = 1;
    r.NEAR_RES = 2;
    // HealthFlags is a global, not a record member, and is stored in the HEALTH field.
    HealthFlags = "010";
    SaveScenarioRecord();

    // What the file holds, read by an independent dBASE reader.
    std::map<std::string, std::string> row;
    for (const auto& [name, value] :
         fixture::ReadRowIndependently(NativePath("nyr01.dbf"), "PMN_ID", "CHEM,A,2")) {
        row[name] = value;
    }
    // An empty map means the reader found no row with the key, and every check after it would be
    // meaningless.
    ASSERT_FALSE(row.empty());
    for (const PlainField& f : kPlainFields) {
        EXPECT_EQ(StoredText(row[f.field], f.member), expected.at(f.field)) << f.field;
    }
    // SITE_HI was set to 80, yet the file holds SITE_LO in its place.
    EXPECT_EQ(row["SITE_HI"], row["SITE_LO"]);
    EXPECT_EQ(std::strtod(row["H2O_LO"].c_str(), nullptr), 77);
    EXPECT_EQ(std::strtod(row["H2ODAYHI"].c_str(), nullptr), 78);
    EXPECT_EQ(std::strtod(row["FUGDAYHI"].c_str(), nullptr), 79);
    EXPECT_EQ(row["REACH"], "REACH-9");
    EXPECT_EQ(row["REACHNAME"], "Reach name");
    EXPECT_EQ(row["HEALTH"], "010");
    // Never written by the saver.
    EXPECT_EQ(std::strtod(row["TER_HT"].c_str(), nullptr), 5.5);
    EXPECT_EQ(row["TERHTU"], "ft");
    EXPECT_EQ(std::strtod(row["NEAR_RES"].c_str(), nullptr), 250);
    EXPECT_EQ(row["NEARRESU"], "yd");
    EXPECT_EQ(row["SWMEMO"], "Surface water note");
    EXPECT_EQ(row["LNDMEMO"], "Landfill note");

    // Back into a record that holds something else; what the row does not hold stays.
    CurrentPmn = pmn_record{};
    // These members have no field in the row, so the load must leave their values as set here.
    CurrentPmn.PopulationLabel = "Child (age 6-10)";
    CurrentPmn.MigrateText = "Moderate";
    CurrentPmn.TotWaterRel = 12.5;
    CurrentPmn.PdmSiteDays = {1, 2, 3};
    CurrentPmn.ReleaseAllSites = 6;
    HealthFlags = "111";
    // Loading replaces HealthFlags "111" with the stored "010", as checked further down.
    LoadScenarioRecord("CHEM,A,2");
    EXPECT_EQ(r.PopulationLabel, "Child (age 6-10)");
    EXPECT_EQ(r.MigrateText, "Moderate");
    EXPECT_EQ(r.TotWaterRel, 12.5);
    EXPECT_EQ(r.PdmSiteDays, (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(r.ReleaseAllSites, 6);
    // The key is split at its last comma, so "CHEM,A,2" gives case "CHEM,A" and scenario "2".
    EXPECT_EQ(r.CaseNum, "CHEM,A");
    EXPECT_EQ(r.ScenNum, "2");
    for (const PlainField& f : kPlainFields) {
        EXPECT_EQ(MemberText(r, f.member), expected.at(f.field)) << f.field;
    }
    // Derived on load rather than read.
    EXPECT_EQ(r.H2O_LO, r.H2O_HI);
    EXPECT_EQ(r.H2ODAYHI, r.H2ODAYLO);
    EXPECT_EQ(r.FUGDAYHI, r.FUGDAYLO);
    EXPECT_EQ(r.SITE_HI, r.SITE_LO);
    // REACH was saved as "REACH-9" but comes back empty.
    EXPECT_EQ(r.REACH, "");
    EXPECT_EQ(r.TER_HT, 5.5);
    EXPECT_EQ(r.TERHTU, "ft");
    EXPECT_EQ(r.NEAR_RES, 250);
    EXPECT_EQ(r.NEARRESU, "yd");
    EXPECT_EQ(HealthFlags, "010");
    // The memo fields are loaded into globals, not into the record.
    EXPECT_EQ(SurfaceWaterComments, "Surface water note");
    EXPECT_EQ(FugitiveComments, "Fugitive note");
    EXPECT_EQ(StackComments, "Stack note");
    EXPECT_EQ(LandfillComments, "Landfill note");
}

// A key with no row loads defaults under that key. Saving then adds a new row and leaves the other
// row as it was.
TEST_F(ScenarioRowTest, AMissingKeyLoadsDefaultsWithTheKeyAndASaveAppendsIt) {
    Add("nyr01.dbf", {{"PMN_ID", "B-1,1"}, {"CHEMNAME", "Other"}});
    OpenTables();
    CurrentPmn.CHEMNAME = "Left over";
    CurrentPmn.COC0 = 4;
    LoadScenarioRecord("A-7,3");
    EXPECT_EQ(CurrentPmn.CaseNum, "A-7");
    EXPECT_EQ(CurrentPmn.ScenNum, "3");
    EXPECT_EQ(CurrentPmn.CHEMNAME, "");
    EXPECT_EQ(CurrentPmn.MODGUYS, "000000000");
    // COC0 is carried over by the reset, while CHEMNAME and MODGUYS return to their defaults.
    EXPECT_EQ(CurrentPmn.COC0, 4);  // carried over by the reset

    CurrentPmn.CHEMNAME = "New";
    SaveScenarioRecord();
    const auto appended = fixture::ReadRowIndependently(NativePath("nyr01.dbf"), "PMN_ID", "A-7,3");
    std::map<std::string, std::string> fields(appended.begin(), appended.end());
    EXPECT_EQ(fields["CHEMNAME"], "New");
    LoadScenarioRecord("B-1,1");
    EXPECT_EQ(CurrentPmn.CHEMNAME, "Other");
    LoadScenarioRecord("A-7,3");
    EXPECT_EQ(CurrentPmn.CHEMNAME, "New");
}

// Without any Add call the table has no rows, so the first load can only start from the defaults.
TEST_F(ScenarioRowTest, TheFirstCaseOfAnEmptyTableStartsFromTheDefaults) {
    OpenTables();
    CurrentPmn.CHEMNAME = "Left over";
    LoadScenarioRecord("NEW,1");
    EXPECT_EQ(CurrentPmn.CaseNum, "NEW");
    EXPECT_EQ(CurrentPmn.CHEMNAME, "");
    CurrentPmn.CHEMNAME = "First";
    SaveScenarioRecord();
    LoadScenarioRecord("NEW,1");
    EXPECT_EQ(CurrentPmn.CHEMNAME, "First");
}

// An empty key loads whatever row the table is on, here the one MoveToNextScenarioRow reached.
TEST_F(ScenarioRowTest, AnEmptyKeyReadsTheCurrentRow) {
    Add("nyr01.dbf", {{"PMN_ID", "C,1"}, {"CHEMNAME", "First"}});
    Add("nyr01.dbf", {{"PMN_ID", "C,2"}, {"CHEMNAME", "Second"}});
    OpenTables();
    LoadScenarioRecord("C,1");
    ASSERT_TRUE(MoveToNextScenarioRow());
    LoadScenarioRecord("");
    EXPECT_EQ(CurrentPmn.ScenNum, "2");
    EXPECT_EQ(CurrentPmn.CHEMNAME, "Second");
    // Moving past the last row reports false.
    EXPECT_FALSE(MoveToNextScenarioRow());
}

// An edit left pending on the table must be posted before a load moves to another row, and must
// not be overwritten when the row is saved.
TEST_F(ScenarioRowTest, AMemoEditedOnTheRowIsPostedBeforeTheTableMoves) {
    Add("nyr01.dbf", {{"PMN_ID", "M,1"}, {"CHEMNAME", "Memo case"}});
    Add("nyr01.dbf", {{"PMN_ID", "M,2"}});
    OpenTables();
    LoadScenarioRecord("M,1");
    // A comment editor bound to the row changes a memo and leaves the row in edit state.
    tables::Table& table = Tables().PmnTable;
    table.Edit();
    table.SetString("SWMEMO", "Edited on the form");
    // Loading M,2 moves the table away; if the pending edit were dropped, M,1 would come back
    // without the memo.
    LoadScenarioRecord("M,2");
    LoadScenarioRecord("M,1");
    EXPECT_EQ(SurfaceWaterComments, "Edited on the form");

    // Saving the row keeps a memo edited just before.
    table.Edit();
    // This edit is still pending when SaveScenarioRecord runs; both memos must survive the save.
    table.SetString("LNDMEMO", "Landfill remark");
    CurrentPmn.CHEMNAME = "Saved after the memo";
    SaveScenarioRecord();
    LoadScenarioRecord("M,1");
    EXPECT_EQ(LandfillComments, "Landfill remark");
    EXPECT_EQ(SurfaceWaterComments, "Edited on the form");
    EXPECT_EQ(CurrentPmn.CHEMNAME, "Saved after the memo");
}

// Shows how each flag text is read when it is empty, short or long.
TEST_F(ScenarioRowTest, ShortOrEmptyFlagTextsLoadAsTheirDefaults) {
    // HEALTH shorter than three characters: the missing kinds count as computed, never as the
    // previous case's flags.
    struct Case {
        const char* modguys;
        const char* speceval;
        const char* health;
        const char* wantModguys;
        const char* wantSpeceval;
        const char* wantHealth;
    };
    // Worked cases: HEALTH "0" gives "011" and "0101" gives "010". SPECEVAL "1" or "" gives "00".
    // MODGUYS "1" is kept as it is; only an empty MODGUYS gives the default.
    const Case cases[] = {
        {"", "1", "", "000000000", "00", "111"},
        {"1", "", "0", "1", "00", "011"},
        {"101", "01", "00", "101", "01", "001"},
        {"111111111", "11", "0101", "111111111", "11", "010"},
    };
    int n = 0;
    for (const Case& c : cases) {
        Add("nyr01.dbf", {{"PMN_ID", sys::Format("F,%d", ++n)},
                          {"MODGUYS", c.modguys},
                          {"SPECEVAL", c.speceval},
                          {"HEALTH", c.health}});
    }
    OpenTables();
    n = 0;
    for (const Case& c : cases) {
        // Flags of "000" before each load make any leftover from the previous case visible.
        HealthFlags = "000";
        LoadScenarioRecord(sys::Format("F,%d", ++n));
        EXPECT_EQ(CurrentPmn.MODGUYS, c.wantModguys) << n;
        EXPECT_EQ(CurrentPmn.SPECEVAL, c.wantSpeceval) << n;
        EXPECT_EQ(HealthFlags, c.wantHealth) << n;
    }
}

// With FUGREL at 0, loading shows the fugitive geometry as -9 with empty units. Saving that masked
// state keeps what is stored, while values the user enters are still saved.
TEST_F(ScenarioRowTest, NoFugitiveReleaseMasksTheGeometryWithoutLosingIt) {
    Add("nyr01.dbf", {{"PMN_ID", "G,1"},
                      {"FUGREL", "0"},
                      {"FUGRELHT", "4"},
                      {"FUGRELHTU", "ft"},
                      {"FIELDWIDTH", "12"},
                      {"FWIDTHU", "ft"},
                      {"FIELDLEN", "20"},
                      {"FIELDLENU", "m"}});
    OpenTables();
    LoadScenarioRecord("G,1");
    // -9 is the value the formatters show as "N/A".
    EXPECT_EQ(CurrentPmn.FUGRELHT, -9.0);
    EXPECT_EQ(CurrentPmn.FIELDWIDTH, -9.0);
    EXPECT_EQ(CurrentPmn.FIELDLEN, -9.0);
    EXPECT_EQ(CurrentPmn.FUGRELHTU, "");
    EXPECT_EQ(CurrentPmn.FWIDTHU, "");
    EXPECT_EQ(CurrentPmn.FIELDLENU, "");

    // Both saves run with the masked -9 values and empty units; the reload shows the stored 4, 12
    // and 20 were left as they were.
    SaveScenarioRecord();
    CurrentPmn.FUGREL = 2;  // the release gets a fugitive part again
    SaveScenarioRecord();
    LoadScenarioRecord("G,1");
    EXPECT_EQ(CurrentPmn.FUGRELHT, 4);
    EXPECT_EQ(CurrentPmn.FUGRELHTU, "ft");
    EXPECT_EQ(CurrentPmn.FIELDWIDTH, 12);
    EXPECT_EQ(CurrentPmn.FIELDLEN, 20);
    EXPECT_EQ(CurrentPmn.FIELDLENU, "m");

    // -9 with a unit is a value the user gave, and is saved.
    CurrentPmn.FIELDLEN = -9;
    // Unlike the masked case, this -9 still has its unit "m", so it is stored and loaded back.
    SaveScenarioRecord();
    LoadScenarioRecord("G,1");
    EXPECT_EQ(CurrentPmn.FIELDLEN, -9);
    EXPECT_EQ(CurrentPmn.FIELDLENU, "m");

    // A geometry the user enters is saved even while there is no fugitive release.
    CurrentPmn.FUGREL = 0;
    // A height with a unit, entered while FUGREL is 0, reaches the file; the untouched width keeps
    // its 12.
    CurrentPmn.FUGRELHT = 6;
    CurrentPmn.FUGRELHTU = "m";
    SaveScenarioRecord();
    const auto row = fixture::ReadRowIndependently(NativePath("nyr01.dbf"), "PMN_ID", "G,1");
    std::map<std::string, std::string> fields(row.begin(), row.end());
    EXPECT_EQ(std::strtod(fields["FUGRELHT"].c_str(), nullptr), 6);
    EXPECT_EQ(fields["FUGRELHTU"], "m");
    EXPECT_EQ(std::strtod(fields["FIELDWIDTH"].c_str(), nullptr), 12);
}

// PLANTFLO has a floor of 0.01, applied both on load and on save. STABCLASS is raised to 0 when
// negative, in the record and in the file alike.
TEST_F(ScenarioRowTest, PlantFlowAndStabilityClassAreKeptInRange) {
    Add("nyr01.dbf", {{"PMN_ID", "H,1"}, {"PLANTFLO", "0"}});
    OpenTables();
    LoadScenarioRecord("H,1");
    EXPECT_EQ(CurrentPmn.PLANTFLO, 0.01);

    // 0.004 is below the 0.01 floor and -1 is below 0, so the save must raise both.
    CurrentPmn.PLANTFLO = 0.004;
    CurrentPmn.STABCLASS = -1;
    SaveScenarioRecord();
    EXPECT_EQ(CurrentPmn.PLANTFLO, 0.01);
    EXPECT_EQ(CurrentPmn.STABCLASS, 0);
    const auto row = fixture::ReadRowIndependently(NativePath("nyr01.dbf"), "PMN_ID", "H,1");
    std::map<std::string, std::string> fields(row.begin(), row.end());
    EXPECT_EQ(std::strtod(fields["PLANTFLO"].c_str(), nullptr), 0.01);
    EXPECT_EQ(fields["STABCLASS"], "0");
}

// A save that fails must leave the stored row whole, including CHEMNAME, which was changed before
// BW.
TEST_F(ScenarioRowTest, AValueTheRowCannotHoldLeavesTheRowAsItWas) {
    Add("nyr01.dbf", {{"PMN_ID", "W,1"}, {"CHEMNAME", "Stored"}, {"BW", "70"}});
    OpenTables();
    LoadScenarioRecord("W,1");
    CurrentPmn.CHEMNAME = "Changed";
    CurrentPmn.BW = std::numeric_limits<double>::infinity();  // no number field holds it
    // Any exception type is accepted; the test checks only that the save stops and the row is
    // unchanged.
    EXPECT_THROW(SaveScenarioRecord(), std::exception);
    LoadScenarioRecord("W,1");
    EXPECT_EQ(CurrentPmn.CHEMNAME, "Stored");
    EXPECT_EQ(CurrentPmn.BW, 70);
}

// Blank fields read as "" for text, 0 for numbers and true for logicals. Number fields read as
// integers are truncated toward zero.
TEST_F(ScenarioRowTest, BlankFieldsReadAsEmptyZeroOrTrue) {
    Add("nyr01.dbf", {{"PMN_ID", "N,1"}, {"KOW", "2.7"}, {"MIGRATE", ""}});
    Add("nyr01.dbf", {{"PMN_ID", "N,2"}, {"CHEMNAME", "letters"}, {"KOW", "-2.7"}});
    OpenTables();
    LoadScenarioRecord("N,1");
    EXPECT_EQ(PmnFieldAsString("CHEMNAME"), "");
    EXPECT_EQ(PmnFieldAsFloat("BW"), 0);
    EXPECT_EQ(PmnFieldAsInteger("MIGRATE"), 0);
    EXPECT_TRUE(PmnFieldAsBoolean("CRITTERS"));
    // 2.7 gives 2 and, further down, -2.7 gives -2, so the conversion truncates rather than
    // floors.
    EXPECT_EQ(PmnFieldAsInteger("KOW"), 2);
    // NOAIR is blank in the row and loads as true.
    EXPECT_TRUE(CurrentPmn.NOAIR);
    // A text field read as a number gives 0 on the scenario table only.
    LoadScenarioRecord("N,2");
    EXPECT_EQ(PmnFieldAsFloat("CHEMNAME"), 0);
    EXPECT_EQ(PmnFieldAsInteger("KOW"), -2);
    // The same text field that reads as 0 through PmnFieldAsFloat throws when read as an integer.
    EXPECT_THROW(PmnFieldAsInteger("CHEMNAME"), std::exception);
    // An unknown field name throws for every accessor tested.
    EXPECT_THROW(PmnFieldAsString("NOSUCHFIELD"), std::exception);
    EXPECT_THROW(PmnFieldAsFloat("NOSUCHFIELD"), std::exception);
}

}  // namespace
