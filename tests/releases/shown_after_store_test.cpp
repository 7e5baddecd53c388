// What the page shows after a store that only reminded (a note does not prevent the store), the
// facility given by its typed permit number, the concentrations of concern of a release whose
// surface water is unticked, and the facility double click on the tab reached by its own tab.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>
#include <functional>

#include "releases/release_renumber.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "tests/releases/release_form_fixture.h"

namespace {

const std::string kRelease1 = std::string(kChem) + ",1";
const std::string kRelease2 = std::string(kChem) + ",2";

double StoredNumber(const std::string& key, const char* field) {
    return RowByDbfread(key).value(field).toDouble(-1);
}

class ShownAfterStoreTest;

// The ways a person leaves a release; each stores it through the same checks.
struct Leaving {
    const char* name;
    std::function<void(ShownAfterStoreTest&)> leave;
};

class ShownAfterStoreTest : public ReleaseFormTest {
  protected:
    static const std::vector<Leaving>& WaysToLeave() {
        static const std::vector<Leaving> ways = {
            {"another release clicked", [](ShownAfterStoreTest& t) { t.ClickListRow(1); }},
            {"Next Release Activity",
             [](ShownAfterStoreTest& t) { t.Click(t.form->NextReleaseActivity); }},
            {"Release activities completed?",
             [](ShownAfterStoreTest& t) { t.Click(t.form->GenRelInfoContinue); }},
        };
        return ways;
    }

    // Release 1 complete at NY0020371; release 2 added by "Next Release Activity", "Surface
    // water" ticked, 3 kg/site/day on 100 days typed, 0 and 0 typed over the concentrations of
    // concern, and neither a facility nor an industry code chosen.
    void EnterWaterReleaseWithoutSite() {
        Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        EnterWaterRelease("5", "250", "NY0020371");
        Click(form->NextReleaseActivity);
        ASSERT_EQ(CurrentReleaseRow, 2);
        Click(form->SurfWaterCheck);
        ASSERT_TRUE(form->SurfWaterCheck->Checked());
        TypeAndTab(form->FacilityRel, "3");
        TypeAndTab(form->SurfDays, "100");
        TypeAndTab(form->Coc0, "0");
        TypeAndTab(form->Coc1, "0");
        ui.ClearShown();
    }
};

// The store goes ahead after its notes; the page, shown again on the release, says what its row
// holds, and leaving it a second time without a change stores the same (read with dbfread).
TEST_F(ShownAfterStoreTest, ThePageShowsWhatTheRowHoldsAfterAStoreWithNotes) {
    for (const Leaving& way : WaysToLeave()) {
        SCOPED_TRACE(way.name);
        delete form;
        form = new TScrLevelForm();
        if (ChemicalRows() == 2)
            DeleteReleaseAndRenumber(kChem, 2, 2);
        EnterWaterReleaseWithoutSite();
        way.leave(*this);
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                                  "You must select a facility or SIC code before continuing.",
                                  "You must input a COC if you want to include a PDM run"}));
        ASSERT_EQ(CurrentReleaseRow, 2) << "the release reminded of stays shown";
        EXPECT_EQ(StoredNumber(kRelease2, "H2O_HI"), 3);
        EXPECT_EQ(StoredNumber(kRelease2, "H2ODAYLO"), 100);
        EXPECT_EQ(RowByDbfread(kRelease2).value("RELEASES").toString(), "XX00");
        EXPECT_EQ(form->FacilityRel->Text(), "3.00");
        EXPECT_EQ(form->SurfDays->Text(), "100");
        EXPECT_EQ(form->SludgeRel->Text(), "0.60") << "20 % of the water";

        ui.ClearShown();
        way.leave(*this);
        EXPECT_EQ(StoredNumber(kRelease2, "H2O_HI"), 3) << "a second store keeps what was typed";
        EXPECT_EQ(StoredNumber(kRelease2, "H2ODAYLO"), 100);
        EXPECT_EQ(form->FacilityRel->Text(), "3.00");
    }
}

// A facility given by its permit number, typed and left with Tab, is chosen as a double click
// chooses it: the facility radio ticks, the page is the facility's, an industry category chosen
// before is dropped, and the release is stored at the facility without a note.
TEST_F(ShownAfterStoreTest, ATypedPermitNumberChoosesTheFacility) {
    struct Before {
        const char* name;
        bool categoryChosen;  // POTW's chosen as the industry category first
    };
    const Before befores[] = {{"nothing chosen", false}, {"an industry category chosen", true}};
    for (const Before& before : befores) {
        SCOPED_TRACE(before.name);
        delete form;
        form = new TScrLevelForm();
        Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        Click(form->SurfWaterCheck);
        if (before.categoryChosen) {
            Click(form->SicRadio);
            DoubleClickRow(form->SICGrid, 25);
            ASSERT_EQ(form->SicDescGri->Text(), "POTW's (All facilities)");
        }
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        TypeAndTab(form->FacilityRel, "5");
        TypeAndTab(form->SurfDays, "250");
        TypeAndTab(form->Coc0, "5");
        ASSERT_FALSE(form->FacilityRadio->Checked());
        TypeAndTab(form->NpdesGri, "NY0020371");
        EXPECT_EQ(form->FacName->Text(), "HARBOR VALLEY WPCP");
        EXPECT_TRUE(form->FacilityRadio->Checked());
        EXPECT_FALSE(form->SicRadio->Checked());
        EXPECT_EQ(form->SicDescGri->Text(), "");
        const int facilityTab = form->ReleaseInfoPages->indexOf(form->SelectFacilityPage);
        const int sicTab = form->ReleaseInfoPages->indexOf(form->SelectSicCodePage);
        EXPECT_TRUE(form->ReleaseInfoPages->isTabVisible(facilityTab));
        EXPECT_FALSE(form->ReleaseInfoPages->isTabVisible(sicTab));
        ui.ClearShown();
        Click(form->GenRelInfoContinue);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
        const QJsonObject row = RowByDbfread(kRelease1);
        EXPECT_EQ(row.value("NPDES").toString(), "NY0020371");
        EXPECT_EQ(row.value("SIC_CODE").toDouble(), -1);
        EXPECT_EQ(row.value("MEANFLOW").toDouble(), 3111.243);  // the reach's, in the shipped table
    }
}

// "Surface water" unticked and ticked again keeps the release's concentrations of concern: the
// page shows them and the row holds them after the store.
TEST_F(ShownAfterStoreTest, ConcentrationsOfConcernStayWhileSurfaceWaterIsUnticked) {
    Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EnterWaterRelease("5", "250", "NY0020371");
    TypeAndTab(form->Coc1, "50");
    Click(form->GenRelInfoContinue);
    ASSERT_EQ(StoredNumber(kRelease1, "COC1"), 50);
    form->ScreenPages->setCurrentWidget(form->ReleaseInfoPage);
    form->ReleaseInfoPages->setCurrentWidget(form->GenReleaseInfo);

    Click(form->SurfWaterCheck);
    ASSERT_FALSE(form->SurfWaterCheck->Checked());
    Click(form->SurfWaterCheck);
    ASSERT_TRUE(form->SurfWaterCheck->Checked());
    EXPECT_EQ(form->Coc0->Text(), "5.00");
    EXPECT_EQ(form->Coc1->Text(), "50.00");
    TypeAndTab(form->FacilityRel, "5");
    TypeAndTab(form->SurfDays, "250");
    TypeAndTab(form->NpdesGri, "NY0020371");
    ui.ClearShown();
    Click(form->GenRelInfoContinue);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{}) << "no concentration is asked for";
    EXPECT_EQ(StoredNumber(kRelease1, "COC0"), 5);
    EXPECT_EQ(StoredNumber(kRelease1, "COC1"), 50);
}

}  // namespace
