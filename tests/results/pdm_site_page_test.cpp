// The dilution site page: finding and choosing the facility, the gaging station, the inputs and
// their checks, the collection of the page, and its submit commands.
#include <gtest/gtest.h>
#include <QTest>

#include "pdm_page_fixture.h"

#include <string>
#include <vector>

#include "dilution/pdm_results.h"
#include "platform/forms/ui_service.h"
#include "releases/treatment_handoff.h"
#include "results/scr_res_form.h"
#include "scenario/number_text.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"

namespace {

// Builds on PdmPageTest so that each test starts with the form shown on the dilution site page and
// with one release key in that page's release list.
class PdmSitePageTest : public PdmPageTest {
  protected:
    // The key of release 1 goes into RelNumPDMSite before the form is shown. The site page is then
    // made current, so every test begins on it.
    void SetUp() override {
        PdmPageTest::SetUp();
        form->RelNumPDMSite->addItem(QString::fromStdString(Key(1)));
        form->show();
        form->ScrResults->setCurrentWidget(form->PdmSitePage);
    }

    // Types a (partial) NPDES and presses "<--Find Entered NPDES".
    void Find(const std::string& typed) {
        Type("NpdesPdmSite", typed);
        QTest::mouseClick(form->FindNpdesPdmSite, Qt::LeftButton);
    }

    // Gives the combo box's items in their shown order. An empty box gives an empty vector.
    std::vector<std::string> Listed(const QComboBox* list) const {
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i)
            items.push_back(list->itemText(i).toStdString());
        return items;
    }

    // Inputs of a run on the facility of two stations.
    void EnterRunInputs() {
        // The facility is found first because a search resets every input to "0" (see the first
        // test). The inputs are typed only after that: COC 10, 250 release days and 2.5
        // pretreatment release.
        Find("NY0020371");
        Type("CocPdmSite", "10");
        Type("RelDaysPdmSite", "250");
        Type("PreTreatPdmSite", "2.5");
        // Leaving the fields runs their exit checks, which store the days and the pretreatment in
        // the record along with the values derived from them. COC is left as typed text; a submit
        // reads it from there.
        form->Field("RelDaysPdmSite")->OnExit();
        form->Field("PreTreatPdmSite")->OnExit();
        // Clears earlier messages, so a test counts only the boxes that its own submit raises.
        ui.ClearShown();
    }

    // Reads the six columns of one results row. Result rows start at 1, and PdmSiteResultRows
    // stays 1 while no run has filled a row.
    std::vector<std::string> Row(int row) const { return RowOf(*form->PdmSiteResultsList, 6, row); }
};

TEST_F(PdmSitePageTest, APartialLowerCaseNpdesListsEveryMatchAndLoadsTheFirst) {
    // The search is a case-insensitive prefix match. "ny0" lists all three NY0 facilities, selects
    // the first and loads it without any message box.
    Find("ny0");
    EXPECT_EQ(Listed(form->NpdesListPdmSite),
              (std::vector<std::string>{"NY0020371", "NY0462967", "NY0956944"}));
    EXPECT_EQ(form->NpdesListPdmSite->currentIndex(), 0);
    EXPECT_TRUE(ui.Boxes().empty());

    const pmn_record& r = CurrentPmn;
    EXPECT_EQ(Text("NpdesPdmSite"), "NY0020371");
    EXPECT_EQ(r.NPDES, "NY0020371");
    EXPECT_EQ(r.REACH, "04011939805");
    EXPECT_EQ(Text("ReachNumPdmSite"), "04011939805");
    EXPECT_EQ(Text("DischargeTypePdmSite"), "Direct");
    EXPECT_TRUE(form->YesPdmSite->isChecked());
    EXPECT_FALSE(Text("FacNamePdmSite").empty());
    EXPECT_EQ(r.FAC_NAME, Text("FacNamePdmSite"));
    EXPECT_DOUBLE_EQ(r.PLANTFLO, 41.64);
    // The first of the reach's two stations, with its 50th and 10th percentile flows.
    EXPECT_EQ(Listed(form->GagePdmSite), (std::vector<std::string>{"01000185", "01000222"}));
    EXPECT_FALSE(form->GagePdmSite->isHidden());
    EXPECT_FALSE(form->Field("PeriodPdmSite")->isHidden());
    EXPECT_EQ(Text("PeriodPdmSite"), "1977-10-01 - 2007-09-30");
    EXPECT_EQ(Text("NumObsPdmSite"), "10957");
    EXPECT_DOUBLE_EQ(PdmSiteMeanFlow, 1638.7192);
    EXPECT_DOUBLE_EQ(PdmSiteLowFlow, 382.9898);
    // The harmonic-mean field shows PdmSiteMeanFlow through DisplayValue.
    EXPECT_EQ(Text("HarMeanFlowPdmSite"), DisplayValue(1638.7192));
    // The search starts the page's inputs afresh.
    for (const char* name : {"RelDaysPdmSite", "CocPdmSite", "PreTreatPdmSite", "PostTreatPdmSite"})
        EXPECT_EQ(Text(name), "0") << name;
    // The search also resets the record's COC, not only the text fields.
    EXPECT_DOUBLE_EQ(r.COC0, 0);
    EXPECT_FALSE(form->SubmitNewSite->isHidden());

    // After the index changes, the change handler swaps the flows, the observation count and the
    // period to those of the second station.
    form->GagePdmSite->setCurrentIndex(1);
    form->GagePdmSiteChange();
    EXPECT_DOUBLE_EQ(PdmSiteMeanFlow, 1540.7877);
    EXPECT_DOUBLE_EQ(PdmSiteLowFlow, 336.0881);
    EXPECT_EQ(Text("NumObsPdmSite"), "22646");
    EXPECT_EQ(Text("PeriodPdmSite"), "1942-10-01 - 2004-09-30");
}

// A reach with no stations hides the station list and the period but keeps its estimated flows:
// 100 harmonic mean and 10 for 7Q10. The observation count is left empty.
TEST_F(PdmSitePageTest, AReachWithoutStationsShowsItsEstimatedFlows) {
    Find("NY0956944");
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_TRUE(form->GagePdmSite->isHidden());
    EXPECT_TRUE(form->Field("PeriodPdmSite")->isHidden());
    EXPECT_FALSE(form->Field("CocPdmSite")->isHidden());  // the other fields stay
    EXPECT_EQ(Text("HarMeanFlowPdmSite"), DisplayValue(100));
    EXPECT_EQ(Text("Flow7q10PdmSite"), DisplayValue(10));
    EXPECT_EQ(Text("NumObsPdmSite"), "");
    EXPECT_FALSE(form->SubmitNewSite->isHidden());
}

// A reach with no flows gives one Note box, hides all three run buttons and empties both flow
// fields. Finding a facility with flows shows the buttons again.
TEST_F(PdmSitePageTest, AReachWithoutFlowsSaysSoAndHidesTheRunButtons) {
    Find("OH1413046");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "No available flows for this reach.  PDM cannot be performed for this facility.");
    EXPECT_EQ(ui.Boxes()[0].caption, "Note");
    for (const forms::TButton* button :
         {form->SubmitPdmSite, form->SubmitNewSite, form->SubmitReallyNewSite})
        EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(Text("HarMeanFlowPdmSite"), "");
    EXPECT_EQ(Text("Flow7q10PdmSite"), "");

    // Another facility brings the run buttons back.
    Find("NY0020371");
    EXPECT_FALSE(form->SubmitNewSite->isHidden());
    EXPECT_FALSE(form->SubmitReallyNewSite->isHidden());
}

// An empty search and a search with no match both leave the loaded record as it was. The no-match
// message echoes the typed text in upper case.
TEST_F(PdmSitePageTest, ASearchWithoutTextOrWithoutMatchesChangesNoFacility) {
    Find("NY0020371");
    ui.ClearShown();
    Find("");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "You must input at least a partial NPDES number in the edit box to the left of\n"
              "the \"FIND NPDES\" button in order to perform a search.");
    EXPECT_EQ(ui.Boxes()[0].caption, "Note");
    EXPECT_EQ(CurrentPmn.NPDES, "NY0020371");

    ui.ClearShown();
    Find("zz9");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "No facility has an NPDES number beginning with \"ZZ9\".");
    EXPECT_EQ(CurrentPmn.NPDES, "NY0020371");
    EXPECT_EQ(CurrentPmn.REACH, "04011939805");
}

// Each input's exit check: the message shown, the value the record keeps and the text after.
TEST_F(PdmSitePageTest, InputChecksRefuseBadValuesAndKeepTheStoredOne) {
    Find("NY0020371");
    pmn_record& r = CurrentPmn;
    // Known values are put in the record first, so each refused input can be seen to leave its
    // stored value in place.
    r.H2ODAYLO = r.H2ODAYHI = 200;
    r.WWT_LOW = 50;
    r.COC0 = 3;
    r.H2O_HI = 2;
    // The sludge worked from the water: 20 % of 2, on the water days.
    r.SLUDGEAB = 20;
    r.SORPTION = 0.4;
    r.DAYSSLUDGE = 200;
    // Each entry gives a field, the typed text, the expected message (nullptr for none), and the
    // record member with the value it must hold afterwards. "-9" for COC passes silently as
    // NotApplicable, while "-5" is refused.
    ExpectInputChecks({
        {"RelDaysPdmSite", "400", "Release days must be less than or equal to 365 days.",
         &r.H2ODAYLO, 200},
        {"WwtPdmSite", "150",
         "Low end wastewater treatment removal must be less than or equal "
         "to 100%",
         &r.WWT_LOW, 50},
        {"CocPdmSite", "-5", "Value must be greater than 0.0", &r.COC0, 3},
        {"CocPdmSite", "1-2", "Concentration of concern: \"1-2\" is not a number.", &r.COC0, 3},
        {"PreTreatPdmSite", "--", "Pretreatment release: \"--\" is not a number.", &r.H2O_HI, 2},
        {"RelDaysPdmSite", "300", nullptr, &r.H2ODAYLO, 300},
        {"CocPdmSite", "-9", nullptr, &r.COC0, NotApplicable},
    });
    // The accepted 300 days also set the high days and the sludge days. The high removal follows
    // the low one at 50.
    EXPECT_DOUBLE_EQ(r.H2ODAYHI, 300);
    EXPECT_DOUBLE_EQ(r.DAYSSLUDGE, 300);
    EXPECT_DOUBLE_EQ(r.WWT_HI, 50);

    // The release before treatment gives the release after it: 4 x (1 - 0.5) = 2.
    Type("PreTreatPdmSite", "4");
    form->Field("PreTreatPdmSite")->OnExit();
    EXPECT_DOUBLE_EQ(r.H2O_HI, 4);
    EXPECT_DOUBLE_EQ(r.H2O_LO, 4);
    EXPECT_DOUBLE_EQ(r.PostTreat, 2);
    EXPECT_EQ(Text("PostTreatPdmSite"), DisplayValue(2));
    // Sorption is worked again from the new release: SLUDGEAB 20 % of 4 gives 0.8.
    EXPECT_DOUBLE_EQ(r.SORPTION, 20 * 0.01 * 4);
}

// With PdmPagesActive at 1, entering a field empties the removal, days and COC fields but keeps
// the pretreatment. At 0 it is the other way round.
TEST_F(PdmSitePageTest, EnteringAnInputEmptiesItByTheMode) {
    for (int active : {1, 0}) {
        PdmPagesActive = static_cast<unsigned char>(active);
        for (const char* name : {"WwtPdmSite", "RelDaysPdmSite", "CocPdmSite", "PreTreatPdmSite"})
            Type(name, "7");
        for (const char* name : {"WwtPdmSite", "RelDaysPdmSite", "CocPdmSite", "PreTreatPdmSite"})
            form->Field(name)->OnEnter();
        const char* kept = active ? "7" : "";
        const char* cleared = active ? "" : "7";
        EXPECT_EQ(Text("WwtPdmSite"), cleared) << active;
        EXPECT_EQ(Text("RelDaysPdmSite"), cleared) << active;
        EXPECT_EQ(Text("CocPdmSite"), cleared) << active;
        EXPECT_EQ(Text("PreTreatPdmSite"), kept) << active;
    }
    // Characters that are not part of a number are dropped while typing, so "1a2b.5" becomes
    // "12.5".
    Type("CocPdmSite", "1a2b.5");
    EXPECT_EQ(Text("CocPdmSite"), "12.5");
}

// Collecting returns 0 while any input is missing. It names the missing ones comma-separated, in
// the order COC, Release days, Pretreatment release.
TEST_F(PdmSitePageTest, CollectingNamesEveryMissingInputInOrder) {
    Find("NY0020371");
    EXPECT_EQ(form->CollectPdmSiteInputs(), 0);
    EXPECT_EQ(form->MissingInputsText, "COC, Release days, Pretreatment release");

    Type("CocPdmSite", "10");
    Type("PreTreatPdmSite", "2");
    EXPECT_EQ(form->CollectPdmSiteInputs(), 0);
    EXPECT_EQ(form->MissingInputsText, "Release days");

    Type("RelDaysPdmSite", "250");
    // The second station gives GAGE_POS 1 out of NUM_GAGES 2.
    form->GagePdmSite->setCurrentIndex(1);
    EXPECT_EQ(form->CollectPdmSiteInputs(), 1);
    EXPECT_EQ(form->MissingInputsText, "");
    const pmn_record& r = CurrentPmn;
    EXPECT_EQ(r.CaseNum, kChem);
    EXPECT_EQ(r.ScenNum, "1");
    EXPECT_EQ(r.SIC_CODE, -1);
    EXPECT_DOUBLE_EQ(r.COC0, 10);
    EXPECT_DOUBLE_EQ(r.H2ODAYLO, 250);
    EXPECT_DOUBLE_EQ(r.H2ODAYHI, 250);
    EXPECT_DOUBLE_EQ(r.H2O_LO, 2);
    EXPECT_DOUBLE_EQ(r.DAYSSLUDGE, 250);
    EXPECT_DOUBLE_EQ(r.GAGE_POS, 1);
    EXPECT_DOUBLE_EQ(r.NUM_GAGES, 2);
    // With an NPDES number, RELEASES starts "XX". The last test shows it starts "00" without one.
    EXPECT_EQ(r.RELEASES.substr(0, 2), "XX");
    // The release after treatment is the pretreatment release less the removal: 2 x (1 - 0.01 x
    // WWT_LOW).
    EXPECT_DOUBLE_EQ(r.PostTreat, 2 * (1 - 0.01 * r.WWT_LOW));
}

// A COC of 0 stops the submit with an Error box and fills no row. The save button is still shown.
TEST_F(PdmSitePageTest, ASubmitWithoutAConcentrationOfConcernRunsNothing) {
    EnterRunInputs();
    Type("CocPdmSite", "0");
    QTest::mouseClick(form->SubmitNewSite, Qt::LeftButton);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "COC must be greater than 0 before running PDM");
    EXPECT_EQ(ui.Boxes()[0].caption, "Error");
    EXPECT_EQ(Row(1), std::vector<std::string>(6, ""));
    EXPECT_EQ(PdmSiteResultRows, 1);
    EXPECT_FALSE(form->SavePdmSite->isHidden());
}

// A submit takes the inputs as they stand, left or not, and refuses what the industry-code page
// refuses: nothing is run and nothing is stored with the release.
TEST_F(PdmSitePageTest, ASubmitRefusesInputsNoRunCanUse) {
    // The values are typed but never exited, so the submit checks the text as it stands.
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"RelDaysPdmSite", "-9", "Release days must be greater than 0 before running PDM"},
        {"PreTreatPdmSite", "-9", "Pretreatment release must be greater than 0 before running PDM"},
        {"CocPdmSite", "-9", "COC must be greater than 0 before running PDM"},
        {"RelDaysPdmSite", "400", "Release days must be less than or equal to 365 days."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        EnterRunInputs();
        // Reloading the stored release gives the values from before the bad input. Reloading again
        // after the refused submit shows that nothing new was stored.
        LoadScenarioRecord(Key(1));
        const pmn_record before = CurrentPmn;
        Type(c.field, c.typed);
        QTest::mouseClick(form->SubmitNewSite, Qt::LeftButton);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].text, c.message);
        EXPECT_EQ(ui.Boxes()[0].caption, "Error");
        EXPECT_EQ(Row(1), std::vector<std::string>(6, ""));
        EXPECT_EQ(PdmSiteResultRows, 1);
        LoadScenarioRecord(Key(1));
        EXPECT_EQ(CurrentPmn.H2ODAYHI, before.H2ODAYHI);
        EXPECT_EQ(CurrentPmn.H2O_HI, before.H2O_HI);
        EXPECT_EQ(CurrentPmn.COC0, before.COC0);
    }
}

// On the stand-alone pages each submit adds a row. The units row plus two runs makes 3 rows.
TEST_F(PdmSitePageTest, TwoSubmitsOnTheStandAlonePagesFillTwoRows) {
    EnterRunInputs();
    QTest::mouseClick(form->SubmitNewSite, Qt::LeftButton);
    EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes().front().text;
    Type("CocPdmSite", "100");
    form->SubmitReallyNewSiteClick();
    EXPECT_EQ(PdmSiteResultRows, 3);
    const std::vector<std::string> first = Row(1);
    const std::vector<std::string> second = Row(2);
    // Columns are right-aligned: COC and pretreatment in ten characters, days and removal in six.
    EXPECT_EQ(first[0], "     10.00");
    EXPECT_EQ(second[0], "    100.00");
    for (const auto& row : {first, second}) {
        EXPECT_EQ(row[3], "   250");
        EXPECT_EQ(row[4], "      2.50");
        EXPECT_EQ(row[5], " 50.00");
    }
    // Ten times the concentration is exceeded on no more days.
    EXPECT_GE(std::stod(first[2]), std::stod(second[2]));
    EXPECT_EQ(Row(3), std::vector<std::string>(6, ""));
    // The run is stored with the release, and its report part was saved at once.
    LoadScenarioRecord(Key(1));
    EXPECT_DOUBLE_EQ(CurrentPmn.COC0, 100);
    EXPECT_EQ(CurrentPmn.NPDES, "NY0020371");
    EXPECT_EQ(ScenarioCode, 8);
    EXPECT_EQ(form->Report.FileCount(), 1);
}

// In a full run (PdmPagesActive 0) the row count stays 1, and the second run's COC of 100 replaces
// the first row.
TEST_F(PdmSitePageTest, InAFullRunEverySubmitRewritesTheFirstRow) {
    PdmPagesActive = 0;
    EnterRunInputs();
    form->SubmitNewSiteClick();
    Type("CocPdmSite", "100");
    form->SubmitNewSiteClick();
    EXPECT_EQ(PdmSiteResultRows, 1);
    EXPECT_EQ(Row(1)[0], "    100.00");
    EXPECT_EQ(Row(2), std::vector<std::string>(6, ""));
}

// "Save." runs again onto the row of the last submit; with no submit before, onto row 1, never
// onto the units row.
TEST_F(PdmSitePageTest, SaveDotRerunsOntoTheLastRowAndNeverTheUnitsRow) {
    EnterRunInputs();
    // The same save command serves as both the first run and the rerun. The last callable types a
    // new COC between them.
    const auto save = [this] { form->SubmitAndSaveSiteClick(); };
    ExpectSaveDotRerunsOntoTheLastRow(
        {form->PdmSiteResultsList, 6, &PdmSiteResultRows, save, save,
         [this](const std::string& coc) { Type("CocPdmSite", coc); }});
}

// The commands of the buttons that are not shown.
TEST_F(PdmSitePageTest, HiddenCommandsCheckTheirInputsFirst) {
    // CalcAsTreatPdmSiteClick checks the pretreatment text before using it. A bad value only shows
    // its message.
    Find("NY0020371");
    ui.ClearShown();
    Type("WwtPdmSite", "50.00");
    Type("PreTreatPdmSite", "2-");
    form->CalcAsTreatPdmSiteClick();
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].text, "Pretreatment release: \"2-\" is not a number.");

    ui.ClearShown();
    Type("PreTreatPdmSite", "3");
    // A valid 3 becomes AsTreatLoading and opens one modal window. It runs nothing, so the removal
    // text stays "50.00".
    form->CalcAsTreatPdmSiteClick();
    EXPECT_DOUBLE_EQ(AsTreatLoading, 3);
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].kind, "modal");
    EXPECT_EQ(Text("WwtPdmSite"), "50.00");  // no run: the removal stays

    ui.ClearShown();
    // The save button is hidden first, so the test can see a refused submit show it again. Release
    // days are still 0 from the search, so the message names both COC and Release days.
    form->SavePdmSite->hide();
    Type("CocPdmSite", "0");
    form->SubmitPdmSiteClick();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "COC, Release days must be greater than 0 before running PDM");
    EXPECT_FALSE(form->SavePdmSite->isHidden());
    EXPECT_EQ(Row(1), std::vector<std::string>(6, ""));
}

// Without an NPDES number no facility is looked up: the facility table's current row is not
// taken for the release's.
TEST_F(PdmSitePageTest, AnEmptyNpdesTakesNoFacilityIntoTheRecord) {
    // Two searches leave the facility table on NY0956944. The record is then set back to the first
    // facility's reach and plant flow.
    Find("NY0020371");
    Find("NY0956944");  // the table now stands on another facility
    pmn_record& r = CurrentPmn;
    r.REACH = "04011939805";
    r.PLANTFLO = 41.64;
    Type("NpdesPdmSite", "");
    // With an empty NPDES, collecting keeps the record's reach and flow instead of taking the
    // table's row, and RELEASES starts "00".
    form->CollectPdmSiteInputs();
    EXPECT_EQ(r.NPDES, "");
    EXPECT_EQ(r.REACH, "04011939805");
    EXPECT_DOUBLE_EQ(r.PLANTFLO, 41.64);
    EXPECT_EQ(r.RELEASES.substr(0, 2), "00");

    ui.ClearShown();
    r.NPDES = "";
    // UseRecordNpdes makes the change handler read the record's NPDES. An empty one clears the
    // name and reach and gives the no-flows message.
    form->UseRecordNpdes = true;
    form->NpdesListPdmSiteChange();
    form->UseRecordNpdes = false;
    EXPECT_EQ(Text("FacNamePdmSite"), "");
    EXPECT_EQ(Text("ReachNumPdmSite"), "");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "No available flows for this reach.  PDM cannot be performed for this facility.");
}

}  // namespace
