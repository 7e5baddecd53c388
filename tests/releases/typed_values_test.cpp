// What the person typed on the release pages stays through every exit and store; a worked sludge
// follows the water to nothing; a store a check refuses writes nothing. Rows are read back with
// dbfread, an independent reader.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "releases/release_renumber.h"
#include "scenario/case_choices.h"
#include "scenario/exposure_factors.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "tests/releases/release_form_fixture.h"

namespace {

const std::string kRelease1 = ReleaseKey(kChem, 1);

// Release 1: 5 kg/site/day to water on 250 days at NY0020371 (concentration of concern 5), with
// the adsorption's share sent to landfill with the sludge: 20 % of 5 = 1 kg/site/day on the
// water's 250 days. Release 2: 3 kg/site/day to water on 100 days.
void WriteWaterRelease(int number, const std::string& releases, double water, double days) {
    WriteRelease(number, releases, water, days);
    LoadScenarioRecord(ReleaseKey(kChem, number));
    CurrentPmn.H2ODAYHI = days;
    SaveScenarioRecord();
}

void WriteSludgeRelease() {
    WriteWaterRelease(1, "XX00", 5, 250);
    LoadScenarioRecord(kRelease1);
    CurrentPmn.SORPTION = 1;
    CurrentPmn.DAYSSLUDGE = 250;
    SaveScenarioRecord();
    WriteWaterRelease(2, "X000", 3, 100);
}

double Stored(const char* field) {
    return RowByDbfread(kRelease1).value(field).toDouble(-1);
}

// One edit of the release pages and the tab that shows it.
struct Entry {
    forms::TEdit* TScrLevelForm::*edit;
    QWidget* TScrLevelForm::*tab;
    const char* text;
};

const Entry Sludge(const char* text) {
    return {&TScrLevelForm::SludgeRel, &TScrLevelForm::LandfillTab, text};
}
const Entry SludgeDays(const char* text) {
    return {&TScrLevelForm::SludgeDays, &TScrLevelForm::LandfillTab, text};
}
const Entry NonSludgeDays(const char* text) {
    return {&TScrLevelForm::NonSludgeDays, &TScrLevelForm::LandfillTab, text};
}
const Entry Water(const char* text) {
    return {&TScrLevelForm::FacilityRel, &TScrLevelForm::SWTab, text};
}
const Entry WaterDays(const char* text) {
    return {&TScrLevelForm::SurfDays, &TScrLevelForm::SWTab, text};
}

class TypedValuesTest : public ReleaseFormTest {
  protected:
    void Reopen() {
        delete form;
        form = new TScrLevelForm();
        Open();
        form->ReleaseInfoPages->setCurrentWidget(form->GenReleaseInfo);
        ui.ClearShown();
    }
    void Enter(const Entry& entry) {
        form->ReleasePages->setCurrentWidget(form->*entry.tab);
        TypeAndTab(form->*entry.edit, entry.text);
    }
};

// Every exit of the water and landfill edits (amount, days, sludge, sludge days, non-sludge days)
// goes through the same rule as the store: a sludge or sludge days the person typed stay, worked
// ones follow the water. Values worked by hand: 20 % of the water release.
TEST_F(TypedValuesTest, TypedSludgeAndDaysStayThroughEveryExit) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        double sludge, sludgeDays;
        const char* sludgeText;  // the page's sludge before the store
    };
    const Case cases[] = {
        {"sludge typed, its days left by Tab", {Sludge("3"), SludgeDays("250")}, 3, 250, "3"},
        {"sludge typed, then non-sludge days", {Sludge("3"), NonSludgeDays("100")}, 3, 250, "3"},
        {"sludge typed, then the water", {Sludge("3"), Water("10")}, 3, 250, "3"},
        {"sludge typed, then the water days: the days taken follow",
         {Sludge("3"), WaterDays("200")},
         3,
         200,
         "3"},
        {"sludge days typed, then the water days",
         {SludgeDays("150"), WaterDays("200")},
         1,
         150,
         "1.00"},
        {"sludge and days typed, then water and days",
         {Sludge("3"), SludgeDays("150"), Water("10"), WaterDays("200")},
         3,
         150,
         "3"},
        {"worked sludge follows the water", {Water("10")}, 2, 250, "2.00"},
        {"worked days follow the water days", {WaterDays("200")}, 1, 200, "1.00"},
        {"worked sludge follows both", {Water("7.5"), WaterDays("120")}, 1.5, 120, "1.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSludgeRelease();
        Reopen();
        ASSERT_EQ(form->SludgeRel->Text(), "1.00");
        for (const Entry& entry : c.entries)
            Enter(entry);
        EXPECT_EQ(form->SludgeRel->Text(), c.sludgeText);
        ClickListRow(2);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
        EXPECT_EQ(CurrentReleaseRow, 2);
        EXPECT_DOUBLE_EQ(Stored("SORPTION"), c.sludge);
        EXPECT_DOUBLE_EQ(Stored("DAYSSLUDGE"), c.sludgeDays);
        EXPECT_EQ(RowByDbfread(kRelease1).value("RELEASES").toString(), "XX00");
    }
}

// The number of sites never recomputes a sludge the person typed, also once a treatment run gave
// the chemical a loss to sludge.
TEST_F(TypedValuesTest, ANewNumberOfSitesKeepsATypedSludge) {
    WriteSludgeRelease();
    LoadScenarioRecord(kRelease1);
    CurrentPmn.LOSS2SLUDG = 40;
    CurrentPmn.SORPTION = 2;  // 40 % of 5
    SaveScenarioRecord();
    SaveAllExposureFactors();
    Reopen();
    ASSERT_EQ(form->SludgeRel->Text(), "2.00");
    Enter(Sludge("3"));
    form->NumSites->setValue(4);
    EXPECT_EQ(form->SludgeRel->Text(), "3");
    ClickListRow(2);
    EXPECT_DOUBLE_EQ(Stored("SORPTION"), 3);
    EXPECT_DOUBLE_EQ(Stored("SITE_LO"), 4);
}

// "Surface water" unticked: a worked sludge follows the water to 0 and the landfill mark goes with
// it unless a non-sludge part stays; a typed sludge stays and is refused for its days, writing
// nothing.
TEST_F(TypedValuesTest, AWorkedSludgeFollowsTheWaterToNothing) {
    struct Case {
        const char* name;
        double landfill;          // a non-sludge landfill part, on 100 days
        const char* typedSludge;  // nullptr: the worked sludge is left
        const char* releases;     // stored after; nullptr: refused
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"worked sludge alone", 0, nullptr, "0000", {}},
        {"worked sludge beside a non-sludge part", 2, nullptr, "0X00", {}},
        {"typed sludge",
         0,
         "3",
         nullptr,
         {"The number of days of sludge release must be greater than 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSludgeRelease();
        LoadScenarioRecord(kRelease1);
        CurrentPmn.LANDREL = c.landfill;
        CurrentPmn.DAYSNSLUDG = c.landfill > 0 ? 100 : 0;
        SaveScenarioRecord();
        Reopen();
        if (c.typedSludge)
            Enter(Sludge(c.typedSludge));
        const std::string before = ScenarioTableBytes();
        Click(form->SurfWaterCheck);
        ASSERT_FALSE(form->SurfWaterCheck->Checked());
        EXPECT_EQ(form->LandfillCheck->Checked(), c.landfill > 0 || c.typedSludge);
        ClickListRow(2);
        EXPECT_EQ(BoxTexts(), c.boxes);
        if (!c.releases) {
            EXPECT_EQ(ScenarioTableBytes(), before) << "the refused store wrote";
            EXPECT_EQ(CurrentReleaseRow, 1);
            EXPECT_EQ(form->SludgeRel->Text(), c.typedSludge);
            continue;
        }
        const QJsonObject row = RowByDbfread(kRelease1);
        EXPECT_EQ(row.value("RELEASES").toString(), c.releases);
        EXPECT_DOUBLE_EQ(row.value("H2O_HI").toDouble(-1), 0);
        EXPECT_DOUBLE_EQ(row.value("SORPTION").toDouble(-1), 0);
        EXPECT_DOUBLE_EQ(row.value("DAYSSLUDGE").toDouble(-1), 0);
        EXPECT_DOUBLE_EQ(row.value("LANDREL").toDouble(-1), c.landfill);
    }
}

// A store refused by a check leaves the scenario table byte for byte as it was and the page
// with the person's text, whichever way the store was asked for: another release clicked,
// "Continue", "Next Release Activity", the close box.
TEST_F(TypedValuesTest, ARefusedStoreWritesNothingOnEveryPath) {
    struct Refusal {
        const char* name;
        std::function<void()> write;  // the release as stored
        Entry entry;                  // what the person types
        std::string message;          // the first message shown
    };
    const Refusal refusals[] = {
        {"non-sludge days 0",
         [] {
             WriteRelease(1, "0X00", 0, 0);
             LoadScenarioRecord(kRelease1);
             CurrentPmn.LANDREL = 2;
             CurrentPmn.DAYSNSLUDG = 100;
             SaveScenarioRecord();
         },
         NonSludgeDays("0"),
         "The number of days of non-sludge landfill release must be greater than 0"},
        {"water days 0", WriteSludgeRelease, WaterDays("0"),
         "The number of days of water release must be greater than 0"},
        {"water release 0", [] { WriteWaterRelease(1, "X000", 5, 250); }, Water("0"),
         "Releases to water must be greater than 0"},
        {"sludge days 0", WriteSludgeRelease, SludgeDays("0"),
         "The number of days of sludge release must be greater than 0"},
    };
    struct Path {
        const char* name;
        std::function<void()> store;
    };
    const Path paths[] = {
        {"another release clicked", [this] { ClickListRow(2); }},
        {"Continue", [this] { Click(form->GenRelInfoContinue); }},
        {"Next Release Activity", [this] { Click(form->NextReleaseActivity); }},
        {"close box", [this] { form->close(); }},
    };
    for (const Refusal& refusal : refusals) {
        for (const Path& path : paths) {
            SCOPED_TRACE(std::string(refusal.name) + ", " + path.name);
            refusal.write();
            WriteWaterRelease(2, "X000", 3, 100);
            Reopen();
            Enter(refusal.entry);
            const std::string before = ScenarioTableBytes();
            ui.ClearShown();
            path.store();
            QApplication::processEvents();
            ASSERT_FALSE(BoxTexts().empty());
            EXPECT_EQ(BoxTexts()[0], refusal.message);
            EXPECT_EQ(ScenarioTableBytes(), before) << "the refused store wrote";
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(CurrentReleaseRow, 1);
            EXPECT_EQ(form->ScreenPages->currentWidget(), form->ReleaseInfoPage);
            EXPECT_EQ((form->*refusal.entry.edit)->Text(), refusal.entry.text);
            EXPECT_EQ(ChemicalRows(), 2) << "no release added";
        }
    }
}

// The landfill module switched as the main page does: for the chemical and for the next opening of
// the release form.
void SwitchLandfillModule(bool on) {
    LandfillSelected = on ? 1 : 0;
    LoadScenarioRecord(kRelease1);
    CurrentPmn.MODGUYS = on ? "110000011" : "100000011";
    SaveScenarioRecord();
    SaveAllExposureFactors();
}

// A worked sludge that comes back with the water marks the landfill part again. Sludge days the
// release kept (45 typed, kept while the landfill module was off and the water unticked) stay,
// whether the module was switched on before the water was typed again or after; days cleared with
// the part take the water days, so the store is not refused for days the person never cleared.
// Sludge worked by hand: 20 % of the 0.5 kg/site/day typed again = 0.1.
TEST_F(TypedValuesTest, ASludgeMarkedAgainByTheWaterKeepsTheDaysItKept) {
    struct Case {
        const char* name;
        bool moduleOffWhileCleared;
        bool moduleOnBeforeTyping;
        std::vector<Entry> entries;  // after "Surface water" is ticked again
        double sludgeDays;
    };
    const Case cases[] = {
        {"module on again before the water is typed",
         true,
         true,
         {Water("0.5"), WaterDays("200")},
         45},
        {"module on again after the water is typed",
         true,
         false,
         {Water("0.5"), WaterDays("200")},
         45},
        {"module on again before the water days are typed first",
         true,
         true,
         {WaterDays("200"), Water("0.5")},
         45},
        {"module on throughout: the days went with the part",
         false,
         true,
         {Water("0.5"), WaterDays("200")},
         200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSludgeRelease();
        SwitchLandfillModule(true);
        Reopen();
        Enter(SludgeDays("45"));
        ClickListRow(2);
        ASSERT_DOUBLE_EQ(Stored("DAYSSLUDGE"), 45);
        SwitchLandfillModule(!c.moduleOffWhileCleared);
        Reopen();
        Click(form->SurfWaterCheck);
        ClickListRow(2);
        ASSERT_EQ(RowByDbfread(kRelease1).value("RELEASES").toString(), "0000");
        if (c.moduleOnBeforeTyping)
            SwitchLandfillModule(true);
        Reopen();
        Click(form->SurfWaterCheck);
        Click(form->FacilityRadio);
        TypeAndTab(form->NpdesGri, "NY0020371");
        for (const Entry& entry : c.entries)
            Enter(entry);
        if (!c.moduleOnBeforeTyping) {
            ClickListRow(2);
            SwitchLandfillModule(true);
            Reopen();
        }
        EXPECT_TRUE(form->LandfillCheck->Checked());
        EXPECT_EQ(form->SludgeDays->Text(), std::to_string(int(c.sludgeDays)));
        ClickListRow(2);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
        const QJsonObject row = RowByDbfread(kRelease1);
        EXPECT_EQ(row.value("RELEASES").toString(), "XX00");
        EXPECT_DOUBLE_EQ(row.value("SORPTION").toDouble(-1), 0.1);
        EXPECT_DOUBLE_EQ(row.value("DAYSSLUDGE").toDouble(-1), c.sludgeDays);
    }
}

// The water typed 0 takes the worked sludge and the landfill part with it (the days cleared with
// the part); typed again, the sludge comes back on the water days: 20 % of 5 on 250 days.
TEST_F(TypedValuesTest, ASludgeBackFromWaterTypedZeroTakesTheWaterDays) {
    WriteSludgeRelease();
    Reopen();
    Enter(Water("0"));
    ASSERT_FALSE(form->LandfillCheck->Checked());
    Enter(Water("5"));
    EXPECT_TRUE(form->LandfillCheck->Checked());
    EXPECT_EQ(form->SludgeDays->Text(), "250");
    ClickListRow(2);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    EXPECT_DOUBLE_EQ(Stored("SORPTION"), 1);
    EXPECT_DOUBLE_EQ(Stored("DAYSSLUDGE"), 250);
}

}  // namespace
