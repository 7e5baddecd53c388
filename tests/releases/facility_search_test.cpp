// The facility search by permit number, name, SIC code and reach with its area choices, choosing
// a facility with its gaging stations, and rows that name no facility.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "releases/facility_search.h"
#include "releases/flow_mods.h"
#include "releases/release_renumber.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "tests/releases/release_form_fixture.h"

namespace {

// The shipped facility rows as the source data has them: NPDES, NAME, ST, SIC, REACH.
struct SourceFacility {
    std::string npdes, name, state, sic, reach;
};

std::vector<SourceFacility> SourceFacilities() {
    std::ifstream in(std::string(OMBRIX_SOURCE_DIR) + "/data/tables/sids2004.csv");
    std::vector<SourceFacility> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream fields(line);
        std::string cell;
        while (std::getline(fields, cell, ','))
            cells.push_back(cell);
        cells.resize(23);
        rows.push_back({cells[0], cells[1], cells[4], cells[8], cells[13]});
    }
    return rows;
}

// NPDES numbers of the source rows that pass, in NPDES order.
template <typename Predicate>
std::vector<std::string> Expected(Predicate pass) {
    std::vector<std::string> npdes;
    for (const SourceFacility& f : SourceFacilities()) {
        if (pass(f))
            npdes.push_back(f.npdes);
    }
    std::sort(npdes.begin(), npdes.end());
    return npdes;
}

bool Starts(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// "Modify Flows" (a button not shown) pressed all the same; in the flow dialog the mean flow typed
// and "Select these values" pressed. Returns the permit number the dialog showed.
std::string ModifyMeanFlow(forms::ScriptedUi& ui, TScrLevelForm* form, const std::string& flow) {
    std::string shownNpdes;
    ui.OnNextModal([&](forms::Form& shown) {
        auto* flows = dynamic_cast<TFlowMods*>(&shown);
        if (!flows)
            return int(forms::mrCancel);
        shownNpdes = flows->Npdes->Text();
        flows->show();
        flows->MeanFlow->setFocus();
        flows->MeanFlow->OnEnter();
        flows->MeanFlow->SetText(flow);
        flows->MeanFlow->OnExit();
        QTest::mouseClick(flows->BitBtn1, Qt::LeftButton);
        flows->hide();
        return int(forms::mrOk);
    });
    QWidget* button = form->ModifyFlows;
    button->show();
    for (QWidget* w = button; w->parentWidget(); w = w->parentWidget())
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()))
            pages->setCurrentWidget(w);
    QTest::mouseClick(button, Qt::LeftButton);
    return shownNpdes;
}

class FacilitySearchTest : public ReleaseFormTest {
  protected:
    void SetUp() override {
        ReleaseFormTest::SetUp();
        Open();
        form->SurfWaterCheck->SetChecked(true);
        Click(form->FacilityRadio);
        ui.ClearShown();
    }
    std::vector<std::string> Search(int field, const std::string& text, bool byRegion = false,
                                    const std::string& area = "") {
        form->SearchField->setCurrentIndex(field);
        if (byRegion)
            form->ByRegion->SetChecked(true);
        if (!area.empty())
            form->SearchArea->setCurrentText(QString::fromStdString(area));
        form->SearchFor->SetText(text);
        Click(form->PerformSearch);
        std::vector<std::string> found;
        for (int row = 1; row < form->FacilityGrid->RowCount(); ++row)
            found.push_back(form->FacilityGrid->Cells(0, row));
        return found;
    }
};

TEST_F(FacilitySearchTest, ByPermitNumber) {
    std::vector<std::string> found = Search(0, "VA");
    EXPECT_EQ(found, Expected([](const SourceFacility& f) { return Starts(f.npdes, "VA"); }));
    EXPECT_EQ(found.size(), 9u);
    EXPECT_FALSE(form->SearchArea->isVisible()) << "no area choice for a permit number";
    EXPECT_EQ(form->FacilityGrid->Cells(1, 0), "FACILITY NAME");
    EXPECT_EQ(form->FacilityGrid->Cells(6, 1), "Direct");
    EXPECT_EQ(form->FacilityGrid->Cells(7, 1), "Active");
}

TEST_F(FacilitySearchTest, ByNameInEveryStateAndInOne) {
    std::vector<std::string> all = Search(1, "hawthorn");
    EXPECT_EQ(form->SearchFor->Text(), "HAWTHORN");
    EXPECT_EQ(all, Expected([](const SourceFacility& f) { return Starts(f.name, "HAWTHORN"); }));
    ASSERT_GE(all.size(), 3u);
    std::vector<std::string> inNy = Search(1, "HAWTHORN", false, "NY");
    EXPECT_EQ(inNy, Expected([](const SourceFacility& f) {
                  return Starts(f.name, "HAWTHORN") && f.state == "NY";
              }));
    EXPECT_LT(inNy.size(), all.size());
}

TEST_F(FacilitySearchTest, BySicCodeAndByRegion) {
    EXPECT_EQ(Search(2, "2865"),
              Expected([](const SourceFacility& f) { return Starts(f.sic, "2865"); }));
    std::vector<std::string> region = Search(2, "2865", true, "Region 08");
    EXPECT_EQ(region, Expected([](const SourceFacility& f) {
                  return Starts(f.sic, "2865") && Starts(f.reach, "08");
              }));
    EXPECT_FALSE(region.empty());
}

TEST_F(FacilitySearchTest, ByReach) {
    EXPECT_EQ(Search(3, "18071619825"),
              Expected([](const SourceFacility& f) { return f.reach == "18071619825"; }));
    EXPECT_EQ(form->SearchArea->currentText().toStdString(), "All regions");
}

TEST_F(FacilitySearchTest, AreaLists) {
    std::vector<std::string> regions = SearchAreaEntries(true);
    ASSERT_EQ(regions.size(), 19u);
    EXPECT_EQ(regions[1], "Region 01");
    EXPECT_EQ(regions[18], "Region 18");
    std::vector<std::string> states = SearchAreaEntries(false);
    EXPECT_EQ(states.front(), "All states");
    EXPECT_EQ(states[1], "AL");
    EXPECT_EQ(states.back(), "WY");
    EXPECT_TRUE(PassesSearchArea("VA1", "0311", "All states", true, true, false));
    EXPECT_FALSE(PassesSearchArea("VA1", "0311", "NY", false, true, false));
    EXPECT_TRUE(PassesSearchArea("VA1", "0311", "Region 03", false, false, true));
    EXPECT_FALSE(PassesSearchArea("VA1", "0311", "Region 04", false, false, true));
}

TEST_F(FacilitySearchTest, NothingFoundAndNothingToSearchFor) {
    Search(0, "ZZ");
    ASSERT_EQ(form->FacilityGrid->RowCount(), 2);
    EXPECT_EQ(form->FacilityGrid->Cells(1, 1), "No Facilities Found");
    CurrentPmn.NPDES = "NY0020371";
    CurrentPmn.SIC_CODE = 25;
    DoubleClickRow(form->FacilityGrid, 1);
    EXPECT_EQ(CurrentPmn.NPDES, "NY0020371") << "a row without permit number stores nothing";
    EXPECT_EQ(CurrentPmn.SIC_CODE, 25);

    Search(0, "");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "Please enter something to search for.");
}

// A facility on a reach with three gaging stations: every flow mark cleared, the stations listed.
TEST_F(FacilitySearchTest, ChoosingAFacilityWithSeveralStations) {
    pmn_record& r = CurrentPmn;
    for (std::string* mark :
         {&r.EFFFLG, &r.FL1Q10FLG, &r.FL30Q5FLG, &r.FL7Q10FLG, &r.MEANFLG, &r.HARMNFLG})
        *mark = "*";
    Search(0, "CA3629654");
    DoubleClickRow(form->FacilityGrid, 1);
    EXPECT_EQ(r.NPDES, "CA3629654");
    EXPECT_EQ(r.FAC_NAME, "CALDER WPCP");
    EXPECT_EQ(r.REACH, "18071619825");
    EXPECT_EQ(r.SIC_CODE, -1);
    EXPECT_EQ(r.NUM_GAGES, 3);
    EXPECT_EQ(r.GAGE_POS, 0);
    EXPECT_EQ(r.IACC, "This is an active site");
    EXPECT_DOUBLE_EQ(r.MEANFLOW, 3450.439);
    EXPECT_DOUBLE_EQ(r.FLOW7Q10, 274.499);
    for (const std::string* mark :
         {&r.EFFFLG, &r.FL1Q10FLG, &r.FL30Q5FLG, &r.FL7Q10FLG, &r.MEANFLG, &r.HARMNFLG})
        EXPECT_EQ(*mark, "");
    EXPECT_EQ(form->GageList->count(), 3);
    EXPECT_TRUE(form->GageList->isVisible());
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "This facility connects to a reach with multiple gaging stations.\nChoose a gaging "
              "station for use in the PDM component of this module.");
    EXPECT_EQ(form->NpdesGri->Text(), "CA3629654");

    // The station is the release's when the release is stored (see the test of the stored
    // choice below); nothing is written before.
    form->GageList->setCurrentIndex(2);
    emit form->GageList->activated(2);
    EXPECT_EQ(r.GAGE_POS, 2);
    ASSERT_TRUE(LoadRow(std::string(kChem) + ",1"));
    EXPECT_NE(CurrentPmn.NPDES, "CA3629654");
}

// "Modify Flows" is not shown; when it is pressed all the same, the flow dialog opens on the
// chosen facility and the flow typed there is stored with its mark when the release is stored.
TEST_F(FacilitySearchTest, ModifyFlowsOpensTheFlowDialogOnTheFacility) {
    Search(0, "CA3629654");
    DoubleClickRow(form->FacilityGrid, 1);
    EXPECT_FALSE(forms::Visible(form->ModifyFlows));
    ui.ClearShown();
    const std::string shownNpdes = ModifyMeanFlow(ui, form, "4000");
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].kind, "modal");
    EXPECT_EQ(shownNpdes, "CA3629654");
    form->ReleaseInfoPages->setCurrentWidget(form->GenReleaseInfo);
    TypeAndTab(form->FacilityRel, "5");
    TypeAndTab(form->SurfDays, "250");
    ClickListRow(1);
    Click(form->GenRelInfoContinue);
    ASSERT_TRUE(LoadRow(std::string(kChem) + ",1"));
    EXPECT_DOUBLE_EQ(CurrentPmn.MEANFLOW, 4000);
    EXPECT_EQ(CurrentPmn.MEANFLG, "*");
}

TEST_F(FacilitySearchTest, AFacilityWithoutAValidReachSaysSo) {
    Search(0, "AZ9596350");
    DoubleClickRow(form->FacilityGrid, 1);
    EXPECT_EQ(CurrentPmn.NPDES, "AZ9596350");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "This facility does not have a valid reach #.\nPlease choose another facility.");
}

TEST_F(FacilitySearchTest, AnNpdesTextThatIsNoPermitNumberStartsASearch) {
    Type(form->NpdesGri, "NY00");
    EXPECT_EQ(form->SearchFor->Text(), "NY00");
    EXPECT_EQ(form->ReleaseInfoPages->currentWidget(), form->SelectFacilityPage);
    EXPECT_EQ(form->FacilityGrid->Cells(0, 1), "NY0020371");
}

}  // namespace

namespace {

// The two ways a person reaches the "Select a facility" tab of a release that has a facility: by
// its own tab, or through "SIC Code" and then "Facility".
class FacilityChoiceTest;
struct WayToFacilityTab {
    const char* name;
    std::function<void(FacilityChoiceTest&)> reach;
};

class FacilityChoiceTest : public ReleaseFormTest {
  protected:
    static const std::vector<WayToFacilityTab>& Ways() {
        static const std::vector<WayToFacilityTab> ways = {
            {"its own tab",
             [](FacilityChoiceTest& test) {
                 QTabBar* bar = test.form->ReleaseInfoPages->tabBar();
                 const int index =
                     test.form->ReleaseInfoPages->indexOf(test.form->SelectFacilityPage);
                 QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
             }},
            {"SIC Code, then Facility",
             [](FacilityChoiceTest& test) {
                 test.Click(test.form->SicRadio);
                 test.Click(test.form->FacilityRadio);
             }},
        };
        return ways;
    }

    // Release 1 stored as a water release at NY0020371, the form opened on it afresh, the person
    // on its release page.
    void OpenOnStoredFacility() {
        WriteRelease(1, "X000", 5, 250);
        Reopen();
        form->ReleaseInfoPages->setCurrentWidget(form->GenReleaseInfo);
        ASSERT_EQ(form->NpdesGri->Text(), "NY0020371");
    }

    // The tab reached, a search for the permit number, the facility double-clicked.
    void ChooseFacility(const WayToFacilityTab& way, const std::string& npdes) {
        way.reach(*this);
        ASSERT_EQ(form->ReleaseInfoPages->currentWidget(), form->SelectFacilityPage);
        form->SearchField->setCurrentIndex(0);
        TypeAndTab(form->SearchFor, npdes);
        Click(form->PerformSearch);
        ui.ClearShown();
        DoubleClickRow(form->FacilityGrid, 1);
    }
};

// "Double click a facility to choose it" chooses it for a release that already has a facility,
// whichever way the "Select a facility" tab was reached: a facility on a reach of several gaging
// stations keeps the tab in front for the station, one on a reach of one station brings the
// release page back at once (the focus then leaves the hidden tab, and the release list it may
// reach must not store the release and load its stored facility over the choice). The choice is
// stored with the release (read with dbfread).
TEST_F(FacilityChoiceTest, TheFacilityDoubleClickWorksWhicheverWayTheTabWasReached) {
    struct Facility {
        const char* npdes;
        bool releasePageBack;
    };
    for (const Facility& facility : {Facility{"CA3629654", false}, Facility{"MN4589110", true}}) {
        for (const WayToFacilityTab& way : Ways()) {
            SCOPED_TRACE(std::string(facility.npdes) + ", " + way.name);
            OpenOnStoredFacility();
            // The person typed on the release page, then clicked the release in the list: the
            // page's focus stays on the list.
            TypeAndTab(form->FacilityRel, "5");
            ClickListRow(1);
            const std::string before = ScenarioTableBytes();
            ChooseFacility(way, facility.npdes);
            QApplication::processEvents();
            EXPECT_EQ(form->ReleaseInfoPages->currentWidget() == form->GenReleaseInfo,
                      facility.releasePageBack);
            EXPECT_EQ(form->NpdesGri->Text(), facility.npdes);
            EXPECT_EQ(CurrentPmn.NPDES, facility.npdes);
            EXPECT_EQ(ScenarioTableBytes(), before) << "the choice is stored with the release";
            ClickListRow(1);
            Click(form->GenRelInfoContinue);
            EXPECT_EQ(RowByDbfread(ReleaseKey(kChem, 1)).value("NPDES").toString(),
                      facility.npdes);
        }
    }
}

// A facility double-clicked and its gaging station chosen write nothing while the release is
// shown: here the person had typed 0 water days, which the store refuses. Leaving the release
// refuses with the days message and still writes nothing; with the days corrected, the release is
// stored with the chosen facility, its third station and the facility's own flows (read with
// dbfread).
TEST_F(FacilityChoiceTest, AChosenFacilityIsStoredOnlyWithTheReleaseThroughItsChecks) {
    for (const WayToFacilityTab& way : Ways()) {
        SCOPED_TRACE(way.name);
        OpenOnStoredFacility();
        TypeAndTab(form->SurfDays, "0");
        const std::string before = ScenarioTableBytes();
        ChooseFacility(way, "CA3629654");
        ASSERT_TRUE(form->GageList->isVisible());
        form->GageList->setFocus();
        QTest::keyClick(form->GageList, Qt::Key_Down);
        QTest::keyClick(form->GageList, Qt::Key_Down);
        ASSERT_EQ(form->GageList->currentIndex(), 2);
        EXPECT_EQ(ScenarioTableBytes(), before) << "stored before the release was left";

        ui.ClearShown();
        Click(form->GenRelInfoContinue);
        EXPECT_EQ(ScenarioTableBytes(), before) << "a refused release was stored";
        EXPECT_FALSE(BoxTexts().empty());
        EXPECT_EQ(form->NpdesGri->Text(), "CA3629654");

        form->ReleaseInfoPages->setCurrentWidget(form->GenReleaseInfo);
        TypeAndTab(form->SurfDays, "250");
        Click(form->GenRelInfoContinue);
        const QJsonObject row = RowByDbfread(ReleaseKey(kChem, 1));
        EXPECT_EQ(row.value("NPDES").toString(), "CA3629654");
        EXPECT_EQ(row.value("H2ODAYLO").toDouble(), 250);
        EXPECT_EQ(row.value("NUM_GAGES").toDouble(), 3);
        EXPECT_EQ(row.value("GAGE_POS").toDouble(), 2);
        EXPECT_EQ(row.value("REACH").toString(), "18071619825");
        EXPECT_DOUBLE_EQ(row.value("MEANFLOW").toDouble(), 3450.439);
        EXPECT_EQ(row.value("MEANFLG").toString(), "");
    }
}

// A flow changed in the flow dialog ("Select these values") writes nothing while the release is
// shown: with 0 water days typed, leaving the release refuses and still writes nothing; with the
// days corrected, the release is stored with the changed flow and its mark (read with dbfread).
TEST_F(FacilityChoiceTest, FlowsChangedInTheFlowDialogAreStoredOnlyWithTheRelease) {
    OpenOnStoredFacility();
    TypeAndTab(form->SurfDays, "0");
    const std::string before = ScenarioTableBytes();
    ModifyMeanFlow(ui, form, "4000");
    EXPECT_EQ(ScenarioTableBytes(), before) << "stored from the flow dialog";

    form->ReleaseInfoPages->setCurrentWidget(form->GenReleaseInfo);
    ui.ClearShown();
    Click(form->GenRelInfoContinue);
    EXPECT_EQ(ScenarioTableBytes(), before) << "a refused release was stored";
    EXPECT_FALSE(BoxTexts().empty());

    TypeAndTab(form->SurfDays, "250");
    Click(form->GenRelInfoContinue);
    const QJsonObject row = RowByDbfread(ReleaseKey(kChem, 1));
    EXPECT_EQ(row.value("H2ODAYLO").toDouble(), 250);
    EXPECT_DOUBLE_EQ(row.value("MEANFLOW").toDouble(), 4000);
    EXPECT_EQ(row.value("MEANFLG").toString(), "*");
}

// Flows the person changed for one facility are that facility's: another facility, typed by its
// permit number or double-clicked in the list, is stored with its own flows and no marks.
TEST_F(FacilityChoiceTest, AnotherFacilityStartsWithItsOwnFlows) {
    struct Way {
        const char* name;
        std::function<void()> give;
    };
    const Way ways[] = {
        {"permit number typed", [this] { TypeAndTab(form->NpdesGri, "CA3629654"); }},
        {"double-clicked in the list", [this] { ChooseFacility(Ways()[0], "CA3629654"); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        WriteRelease(1, "X000", 5, 250);
        LoadScenarioRecord(ReleaseKey(kChem, 1));
        CurrentPmn.MEANFLOW = 1;
        CurrentPmn.MEANFLG = "*";
        SaveScenarioRecord();
        OpenOnStoredFacility();
        way.give();
        form->ReleaseInfoPages->setCurrentWidget(form->GenReleaseInfo);
        Click(form->GenRelInfoContinue);
        const QJsonObject row = RowByDbfread(ReleaseKey(kChem, 1));
        EXPECT_EQ(row.value("NPDES").toString(), "CA3629654");
        EXPECT_DOUBLE_EQ(row.value("MEANFLOW").toDouble(), 3450.439);
        EXPECT_EQ(row.value("MEANFLG").toString(), "");
    }
}

}  // namespace

namespace {

// A permit number typed and left with Tab: a number the facility table holds shows its facility
// and status beside it; a number it does not hold says so and shows no facility, neither the one
// shown before nor the nearest, and keeps the number as typed. Stored as it stands, the release
// then has no facility and the store says so.
TEST_F(FacilityChoiceTest, APermitNumberTypedShowsItsFacilityOrSaysItIsNotInTheTable) {
    struct Case {
        const char* typed;
        std::vector<std::string> boxes;
        const char* name;
        const char* status;
    };
    const Case cases[] = {
        {"ZZ9999999",
         {"The NPDES number ZZ9999999 is not in the facility table. Please check the number, or "
          "search for the facility on the \"Select a facility\" page."},
         "",
         ""},
        {"CA3629654", {}, "CALDER WPCP", "This is an active site"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        WriteRelease(1, "X000", 5, 250);
        LoadScenarioRecord(ReleaseKey(kChem, 1));
        CurrentPmn.NPDES = "MN4589110";
        CurrentPmn.FAC_NAME = "WAVERLY PAPER MILL";
        SaveScenarioRecord();
        Reopen();
        ClickTabsTo(form->NpdesGri);
        ASSERT_EQ(form->NpdesGri->Text(), "MN4589110");
        ASSERT_EQ(form->FacName->Text(), "WAVERLY PAPER MILL");
        ASSERT_TRUE(forms::Visible(form->ActInactGenRel));
        ui.ClearShown();
        TypeAndTab(form->NpdesGri, c.typed);
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(form->NpdesGri->Text(), c.typed);
        EXPECT_EQ(form->FacName->Text(), c.name);
        EXPECT_EQ(form->ActInactGenRel->Text(), c.status);
        EXPECT_EQ(forms::Visible(form->ActInactGenRel), *c.status != '\0');
    }
    // The unknown number stored as it stands: no facility, as the store's rule has it.
    ClickTabsTo(form->NpdesGri);
    TypeAndTab(form->NpdesGri, "ZZ9999999");
    ui.ClearShown();
    Click(form->GenRelInfoContinue);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"You need to select a facility"});
    EXPECT_EQ(RowByDbfread(ReleaseKey(kChem, 1)).value("NPDES").toString(), "");
}

// What was searched and chosen on the facility page for one release is not another release's:
// another release without a facility shows an empty search and no station, and no facility
// status; back on the first release, the page shows its facility, its reach's stations with the
// one stored, and its status. Unticking the surface water takes the status with the facility.
TEST_F(FacilityChoiceTest, TheFacilityPageShowsTheShownReleasesOwnFacility) {
    WriteRelease(1, "X000", 5, 250);
    WriteRelease(2, "0000", 0, 0);
    OpenOnStoredFacility();
    ChooseFacility(Ways()[0], "CA3629654");
    ASSERT_TRUE(form->GageList->isVisible());
    form->GageList->setFocus();
    QTest::keyClick(form->GageList, Qt::Key_Down);
    QTest::keyClick(form->GageList, Qt::Key_Down);
    Click(form->BitBtn4);
    ASSERT_EQ(form->ReleaseInfoPages->currentWidget(), form->GenReleaseInfo);
    ui.ClearShown();
    ClickListRow(2);
    QApplication::processEvents();
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{});
    ASSERT_EQ(CurrentReleaseRow, 2);
    ASSERT_EQ(RowByDbfread(ReleaseKey(kChem, 1)).value("GAGE_POS").toDouble(), 2);

    ClickTabsTo(form->SurfWaterCheck);
    Click(form->SurfWaterCheck);
    ClickTabsTo(form->FacilityRadio);
    Click(form->FacilityRadio);
    ASSERT_EQ(form->ReleaseInfoPages->currentWidget(), form->SelectFacilityPage);
    EXPECT_EQ(form->SearchFor->Text(), "");
    EXPECT_FALSE(form->FacilityGrid->isVisible());
    EXPECT_EQ(form->FacilityGrid->RowCount(), 1);
    EXPECT_FALSE(form->GageList->isVisible());
    EXPECT_FALSE(form->BitBtn4->isVisible());
    ClickTab(form->ReleaseInfoPages, form->GenReleaseInfo);
    EXPECT_FALSE(forms::Visible(form->ActInactGenRel));
    EXPECT_EQ(form->ActInactGenRel->Text(), "");

    // Release 2 left without surface water again, release 1 shown.
    ClickTabsTo(form->SurfWaterCheck);
    Click(form->SurfWaterCheck);
    ClickListRow(1);
    QApplication::processEvents();
    ASSERT_EQ(CurrentReleaseRow, 1);
    EXPECT_TRUE(forms::Visible(form->ActInactGenRel));
    EXPECT_EQ(form->ActInactGenRel->Text(), "This is an active site");
    ClickTab(form->ReleaseInfoPages, form->SelectFacilityPage);
    EXPECT_EQ(form->SearchFor->Text(), "CA3629654");
    ASSERT_EQ(form->FacilityGrid->RowCount(), 2);
    EXPECT_EQ(form->FacilityGrid->Cells(0, 1), "CA3629654");
    EXPECT_EQ(form->FacilityGrid->Cells(1, 1), "CALDER WPCP");
    EXPECT_TRUE(form->GageList->isVisible());
    EXPECT_EQ(form->GageList->count(), 3);
    EXPECT_EQ(form->GageList->currentIndex(), 2);

    // Surface water unticked and ticked: the facility went, and its status with it.
    ClickTab(form->ReleaseInfoPages, form->GenReleaseInfo);
    ClickTabsTo(form->SurfWaterCheck);
    Click(form->SurfWaterCheck);
    EXPECT_FALSE(forms::Visible(form->ActInactGenRel));
    Click(form->SurfWaterCheck);
    ClickTabsTo(form->FacilityRadio);
    Click(form->FacilityRadio);
    ClickTab(form->ReleaseInfoPages, form->GenReleaseInfo);
    EXPECT_FALSE(forms::Visible(form->ActInactGenRel));
}

// Entering an edit that selects its text on entry, with a click as with Tab, selects the whole
// text: what is typed then replaces it. The facility search box is one of them, so a second
// permit number is searched for on its own.
TEST_F(FacilityChoiceTest, ATextSelectedOnEntryIsTypedOverAfterAClick) {
    WriteRelease(1, "X000", 5, 250);
    OpenOnStoredFacility();
    struct Case {
        forms::TEdit* edit;
        const char* typed;
    };
    const Case cases[] = {{form->FacilityRel, "8"}, {form->SurfDays, "120"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        ClickTabsTo(c.edit);
        ASSERT_FALSE(c.edit->Text().empty());
        // Entered from another field.
        QTest::mouseClick(form->IndustryType->viewport(), Qt::LeftButton);
        ASSERT_FALSE(c.edit->hasFocus());
        QTest::mouseClick(c.edit, Qt::LeftButton);
        ASSERT_TRUE(c.edit->hasFocus());
        QTest::keyClicks(c.edit, c.typed);
        EXPECT_EQ(c.edit->Text(), c.typed);
        QTest::keyClick(c.edit, Qt::Key_Tab);
    }

    ClickTab(form->ReleaseInfoPages, form->SelectFacilityPage);
    for (const char* npdes : {"OH3915667", "LA9216967"}) {
        QTest::mouseClick(form->SearchFor, Qt::LeftButton);
        ASSERT_TRUE(form->SearchFor->hasFocus());
        QTest::keyClicks(form->SearchFor, npdes);
        EXPECT_EQ(form->SearchFor->Text(), npdes);
        Click(form->PerformSearch);
        ASSERT_EQ(form->FacilityGrid->RowCount(), 2);
        EXPECT_EQ(form->FacilityGrid->Cells(0, 1), npdes);
    }
}

}  // namespace
