// The printed reports of a whole results run: the releases are run, chosen on each page with the
// mouse and printed with the page's button; what is printed is compared with what the page shows.
#include <QComboBox>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "dilution/pdm_results.h"
#include "platform/print/print_job.h"
#include "platform/sys/text.h"
#include "print_fixture.h"
#include "results/scr_res_pdm_solo.h"
#include "results_run_fixture.h"
#include "scenario/globals.h"
#include "scenario/number_text.h"

namespace {

// Runs the scenario's releases, shows the results form, and for each results page clicks a release
// in the page's list and presses the page's print button, reading the PDF back as pdftotext text.
// Checks compare that text with the page itself. ExpectEveryShownFieldPrinted looks for every
// visible field's text. ExpectPrintedInOrder checks the layout order, resolving "=Name" items from
// the form's fields. DilutionPagePrintTest prints the dilution pages opened on their own, after
// runs are submitted by hand on the page. Both fixtures clear the PDF target in TearDown, so no
// print setting carries over to another test.
class RunPrintTest : public ResultsFormTest {
  protected:
    void SetUp() override {
        ResultsFormTest::SetUp();
        // The PDF sits in the program folder copy. PrintToPdfText deletes it before every print,
        // so a print that writes nothing leaves no earlier text to read.
        pdf = std::filesystem::path(program.path()) / "page.pdf";
    }
    void TearDown() override {
        // Hidden only if a form exists; the print target is cleared in either case.
        if (form)
            form->hide();
        print::SetReportPdfTarget("");
        ResultsFormTest::TearDown();
    }

    // The run of the five releases, with the form on screen.
    void RunAndShow() {
        WriteFiveReleases();
        Run();
        form->show();
        // Waiting for exposure gives the list cells real geometry, so visualItemRect and the mouse
        // clicks that follow land on them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Chooses a row of the page's release list with the mouse, then presses "Print Page".
    std::string ChooseAndPrint(QWidget* page, forms::TStringGrid* list, int row, QWidget* button) {
        form->ScrResults->setCurrentWidget(page);
        // Clicking the cell's centre on the viewport, as a person would, runs the form's own
        // selection handlers, unlike the fixture's List, which blocks them. A list that is not
        // visible is left alone, and the page prints whatever it already shows.
        if (list && list->isVisible()) {
            const QRect cell = list->visualItemRect(list->item(row, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        }
        return PrintToPdfText(ui, button, pdf);
    }

    // Whether a field shows on its page: it and the boxes it stands in are not hidden; a tab
    // that is not the current one still shows when chosen.
    static bool Shown(const QWidget* field, const QWidget* page) {
        for (const QWidget* w = field; w && w != page; w = w->parentWidget()) {
            // A hidden widget whose parent is a stacked widget is a tab that is not current, and
            // it still counts as shown. Any other hidden ancestor up to the page hides the field.
            if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
                return false;
        }
        // The walk stops at the page, or at the top when the field is not on that page; either way
        // no hidden ancestor was met.
        return true;
    }

    // Every field of the page that shows a text is printed with that text.
    void ExpectEveryShownFieldPrinted(QWidget* page, const std::string& printed,
                                      const std::vector<std::string>& notPrinted = {}) {
        int compared = 0;
        for (const forms::TEdit* edit : page->findChildren<forms::TEdit*>()) {
            const std::string name = edit->objectName().toStdString();
            const std::string text = sys::Trim(edit->Text());
            // Unnamed fields, empty or blank texts, hidden fields and the named exceptions are not
            // compared; every other field must appear somewhere in the print.
            if (name.empty() || text.empty() || !Shown(edit, page) ||
                std::find(notPrinted.begin(), notPrinted.end(), name) != notPrinted.end())
                continue;
            ++compared;
            EXPECT_NE(printed.find(text), std::string::npos)
                << name << " shows \"" << text << "\", not printed in:\n"
                << printed;
        }
        // At least six fields must have been compared, so a page that shows almost nothing cannot
        // pass by comparing nothing.
        EXPECT_GT(compared, 5);
    }

    // The texts in print order: an item "=Name" stands for the text the page's field Name shows,
    // "=Name+suffix" for that text padded to 10 characters with the suffix after it.
    void ExpectPrintedInOrder(const std::string& printed, const std::vector<std::string>& items) {
        std::vector<std::string> texts;
        for (const std::string& item : items) {
            if (item.empty() || item[0] != '=') {
                texts.push_back(item);
                continue;
            }
            const size_t plus = item.find('+');
            // With no '+', npos takes the rest of the item after '='. With '+' at position p, the
            // length p - 1 takes only the name between '=' and '+'. Example: "=PerSiteReleaseFug+
            // kg/site/day" gives the field PerSiteReleaseFug and the suffix " kg/site/day".
            const std::string field = item.substr(1, plus == std::string::npos ? plus : plus - 1);
            // EXPECT rather than ASSERT, so a misspelt name is reported and the order check still
            // runs with whatever FieldText gives.
            EXPECT_NE(form->Field(field), nullptr) << field;
            texts.push_back(plus == std::string::npos
                                ? form->FieldText(field)
                                : PadLeft10(form->FieldText(field)) + item.substr(plus + 1));
        }
        PrintTest::ExpectInOrder(printed, texts);
    }

    std::filesystem::path pdf;
};

TEST_F(RunPrintTest, EveryPagePrintsWhatItShowsForTheChosenRelease) {
    RunAndShow();
    struct PageCase {
        QWidget* page;
        forms::TStringGrid* list;
        int row;
        QWidget* button;
        std::vector<std::string> handWorked;  // label, then the value worked by hand
    };
    const PageCase cases[] = {
        // Release 2: 1 kg/day, 1 site, 100 days.
        {form->EnvRelResPage, form->ChemListEnvRel, 2, form->Button1, {"Release 2", "100.00"}},
        // 2 kg/day with 50 % removal.
        {form->SurfWaterResPage, form->ChemListSite, 1, form->Button2, {"NY0020371", "1.00"}},
        {form->SicPage, form->ChemListSic, 1, form->Button3, {"7211,7213-7219,7542", "1.5"}},
        {form->LakesPage, form->ChemListLakes, 1, form->Button4, {"OH1413046", "10.00"}},
        // 0.002 mg/m3 shows as 2 ug/m3.
        {form->FugitivePage, form->ChemListFugitive, 1, form->Button5, {"2.00 ug/m3"}},
        {form->LandfillPage, form->ChemListLandfill, 1, form->Button6, {"2.00 kg/site/day"}},
        {form->PdmSitePage, form->ChemListPdmSite, 1, form->Button7, {"NY0020371", "10.00"}},
        {form->PdmSicPage, form->ChemListPdmSic, 1, form->Button8, {"5.00"}},
    };
    for (const PageCase& c : cases) {
        // The page's object name and tab text appear on every failure inside the loop, so a
        // failing page can be told from the others.
        SCOPED_TRACE(c.page->objectName().toStdString() + " " +
                     form->ScrResults->tabText(form->ScrResults->indexOf(c.page)).toStdString());
        const std::string printed = ChooseAndPrint(c.page, c.list, c.row, c.button);
        // An empty text means no PDF was written, or pdftotext could not read it; the field checks
        // would be meaningless then.
        ASSERT_FALSE(printed.empty());
        // The printed site report has no line for the page's note on the site's activity.
        ExpectEveryShownFieldPrinted(c.page, printed, {"ActiveNotePdm"});
        // The hand-worked values tie the print to the arithmetic of the release, not only to what
        // the page shows.
        PrintTest::ExpectInOrder(printed, c.handWorked);
    }
}

TEST_F(RunPrintTest, EnvironmentalReleasesPrintInThePagesOrderWithTheRemarksUpToABlankLine) {
    WriteFiveReleases();
    LoadScenarioRecord(Key(2));
    // The record of release 2 gets two remark lines, an empty line, and a last line. It is saved
    // before the run, so the page loads these remarks.
    CurrentPmn.REMARKS = "First remark\nSecond remark\n\nAfter a blank line";
    SaveScenarioRecord();
    Run();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const std::string printed =
        ChooseAndPrint(form->EnvRelResPage, form->ChemListEnvRel, 2, form->Button1);
    // Release 2: 1 kg/day at 1 site for 100 days.
    EXPECT_EQ(form->FieldText("TotWaterRelEnvRel"), "100.00");
    ExpectPrintedInOrder(printed, {"Environmental Release Results",
                                   Key(2),
                                   "Remarks:",
                                   "Number of Sites: " + form->FieldText("NumSitesEnvRel"),
                                   "First remark",
                                   "Second remark",
                                   "Release Activity:",
                                   "=IndTypeEnvRel",
                                   "Surface Water",
                                   "Landfill/Sludge",
                                   "Stack",
                                   "Fugitive",
                                   "Total Releases",
                                   "=TotWaterRelEnvRel",
                                   "=TotLandfillRelEnvRel",
                                   "=TotIncinRelEnvRel",
                                   "=TotFugitiveRelEnvRel",
                                   "(before treatment)",
                                   "(kg/yr)",
                                   "(kg/yr)",
                                   "(kg/yr)",
                                   "(kg/yr)",
                                   "Release days/yr",
                                   "=DaysWaterRelEnvRel",
                                   "=DaysLandfillEnvRel",
                                   "=DaysStackRelEnvRel",
                                   "=DaysFugitiveRelEnvRel",
                                   "(before treatment)",
                                   "Per site Releases",
                                   "=PerSiteWaterRelEnvRel",
                                   "=PerSiteLandfillRelEnvRel",
                                   "=PerSiteIncinRelEnvRel",
                                   "=PerSiteFugitiveRelEnvRel",
                                   "(kg/site/day)"});
    // The line after the empty one must not be printed, because remarks print only up to the first
    // empty line.
    EXPECT_EQ(printed.find("After a blank line"), std::string::npos);
    // pdftotext ends each page with a form feed, so a single form feed as the last character means
    // one page.
    EXPECT_EQ(printed.find('\f'), printed.size() - 1);  // one page
}

TEST_F(RunPrintTest, InhalationPrintsItsBlocksInThePagesOrderAndElevenCommentLines) {
    RunAndShow();
    // The comments as typed on the page.
    std::string memo;
    // Twelve notes with an empty line after the second make thirteen memo lines. The first eleven
    // end with note 10, which is why "Air note 10\n" is the last item expected.
    for (int i = 1; i <= 12; ++i)
        memo += "Air note " + std::to_string(i) + (i == 2 ? "\n\n" : "\n");
    // Set after the run, so the print takes the memo as it stands on the page at the moment of
    // printing.
    form->FugMemo1->SetText(memo);
    const std::string printed =
        ChooseAndPrint(form->FugitivePage, form->ChemListFugitive, 1, form->Button5);
    ExpectPrintedInOrder(printed, {"Inhalation Exposure Estimates",
                                   Key(5),
                                   "Release Activity",
                                   "=IndTypeFug",
                                   "Per Site Fugitive Release",
                                   "=PerSiteReleaseFug+ kg/site/day",
                                   "Exposed Population",
                                   "=ExpPopFug",
                                   "Release Days (Fugitive)",
                                   "=RelDaysFug+ days",
                                   "Number of Sites:",
                                   "=NumSitesFug",
                                   "Per Site Stack Release:",
                                   "=PreTreatIncin+ kg/site/day",
                                   "Release Days (Stack)",
                                   "=RelDaysStack+ days",
                                   "Inhalation Exposure Estimates",
                                   "Exposure Types",
                                   "Fug Results",
                                   "Stk Results",
                                   "Cancer",
                                   "LADDpot (mg/kg/day)",
                                   "=ResLaddFug",
                                   "=ResLaddStk",
                                   "LADCpot (mg/m³)",
                                   "=ResLadcFug",
                                   "=ResLadcStk",
                                   "Acute",
                                   "ADRpot (mg/kg/day)",
                                   "=ResAdrFug",
                                   "=ResAdrStk",
                                   "NA",
                                   "1 day",
                                   "Release Information",
                                   "% Stack Removal:",
                                   "=PercentRemovalStk+ %",
                                   "Meteorological/Terrain and Downwash",
                                   "Surrounding Land Use:",
                                   "=LandUse",
                                   "Meteorology Class:",
                                   "=MetClass",
                                   "Plumo3 Model Results",
                                   "Stack",
                                   "Fugitive",
                                   "Max Annual Ave Air Concentration:",
                                   form->FieldText("ChronAirConc") + " ug/m3",
                                   form->FieldText("ChronAirConcFug") + " ug/m3",
                                   "Max 24 Hr. Ave Air Concentration:",
                                   form->FieldText("AcuteAirConc") + " ug/m3",
                                   form->FieldText("AcuteAirConcFug") + " ug/m3",
                                   "Inhalation comments:",
                                   "Air note 1",
                                   "Air note 2",
                                   "Air note 3",
                                   "Air note 10\n"});
    // Eleven memo lines, the empty third one included: the eleventh and twelfth notes are not.
    EXPECT_EQ(printed.find("Air note 11"), std::string::npos);
    // Release 5: 1 kg/day fugitive release; 0.002 and 0.01 mg/m3 show in ug/m3.
    EXPECT_EQ(form->FieldText("PerSiteReleaseFug"), "1.00");
    EXPECT_EQ(form->FieldText("ChronAirConcFug"), "2.00");
    EXPECT_EQ(form->FieldText("AcuteAirConcFug"), "10.00");
}

TEST_F(RunPrintTest, GroundwaterPrintsThePagesValuesUnpaddedAndStopsAtAnEmptyCommentLine) {
    RunAndShow();
    // The empty third line stops the comments, so only the first two lines are printed.
    form->LandfillMemo1->SetText("Landfill one\nLandfill two\n\nLandfill hidden");
    const std::string printed =
        ChooseAndPrint(form->LandfillPage, form->ChemListLandfill, 1, form->Button6);
    ExpectPrintedInOrder(printed, {"Exposure Estimates From Groundwater Ingestion",
                                   Key(4),
                                   "Release Activity",
                                   "=IndTypeLand",
                                   "Number of Sites:",
                                   "=NumSitesLand",
                                   "Exposed Population",
                                   "=ExpPopLand",
                                   "Non-Sludge Landfill Release:",
                                   form->FieldText("LandfillLand") + " kg/site/day",
                                   "Migration Descriptor:",
                                   "Landfilled Sludge",
                                   form->FieldText("SludgeLand") + " kg/site/day",
                                   "Adsorption to WWT Sludge:",
                                   form->FieldText("AdsorpLand") + " %",
                                   "Drinking Water Treatment:",
                                   form->FieldText("DwtLand") + " %",
                                   "# Days of Release to Sludge:",
                                   form->FieldText("DaysSludgeLand") + " days",
                                   "# Days of Release to Non-Sludge:",
                                   form->FieldText("DaysNonSludgeLand") + " days",
                                   "Landfill Exposure Estimates",
                                   "Exposure Types",
                                   "IR (L/day)",
                                   "Cancer",
                                   "LADDpot (mg/kg/day)",
                                   "=ResLaddLand",
                                   "LADCpot (mg/L)",
                                   "=ResLadcLand",
                                   "Landfill comments:",
                                   "Landfill one",
                                   "Landfill two"});
    // The line after the empty one stays out of the print.
    EXPECT_EQ(printed.find("Landfill hidden"), std::string::npos);
    // Release 4: 2 kg/day to landfill for 100 days.
    EXPECT_EQ(form->FieldText("LandfillLand"), "2.00");
    EXPECT_EQ(form->FieldText("DaysNonSludgeLand"), "100.00");
}

// With a concentration of concern of 0 the page hides its run, and so does the printout.
TEST_F(RunPrintTest, DilutionPrintoutsLeaveOutTheRunsThePageHides) {
    RunAndShow();
    // Release 1 asks for runs 1 and 2, release 3 for runs 1 and 3.
    std::string printed =
        ChooseAndPrint(form->PdmSitePage, form->ChemListPdmSite, 1, form->Button7);
    // The page shows the concentration of concern of run 1 and hides that of run 2, as the release
    // asks; the print must follow the same choice.
    EXPECT_TRUE(Shown(form->Field("Coc1PdmSite"), form->PdmSitePage));
    EXPECT_FALSE(Shown(form->Field("Coc2PdmSite"), form->PdmSitePage));
    PrintTest::ExpectInOrder(
        printed, {"Concentration of Concern (ug/L):", PadLeft10(form->FieldText("Coc0PdmSite")),
                  PadLeft10(form->FieldText("Days0Exceeded")) + " days",
                  PadLeft10(form->FieldText("Coc1PdmSite")),
                  PadLeft10(form->FieldText("Days1Exceeded")) + " days"});
    // The hidden run's days, padded and followed by " days", must not appear anywhere in the
    // print.
    EXPECT_EQ(printed.find(PadLeft10(form->FieldText("Days2Exceeded")) + " days"),
              std::string::npos)
        << printed;
    // A zero padded to ten characters would be the value of a hidden run, so none may be printed.
    EXPECT_EQ(printed.find("      0.00"), std::string::npos) << printed;
    ExpectPrintedInOrder(
        printed,
        {"PDM Site Specific Page", Key(1), "Release Activity:", "=IndTypePdmSite", "WWT Removal",
         "=WwtPdmSite+%", "NPDES#", "=NpdesPdmSite", "Facility on Reach?", "Yes",
         "Gaging Station Information:", "Mean Stream Flow:", "=HarMeanFlowPdmSite+ MLD",
         "Low Stream Flow:", "=Flow7q10PdmSite+ MLD", "Effluent Flow:"});

    // The same check on the SIC code page, where release 3 asks for runs 1 and 3 but the page
    // shows runs 0 and 2. Run 1 is hidden.
    printed = ChooseAndPrint(form->PdmSicPage, form->ChemListPdmSic, 1, form->Button8);
    ExpectPrintedInOrder(
        printed, {"PDM SIC Code Page", Key(3), "SIC Code Description:",
                  form->SicDescPdmSic->currentText().toStdString(), "SIC Codes", "=SicCodesPdmSic",
                  "Pretreatment Release:", "=PreTreatPdmSic+ kg/day",
                  "Post-treatment Release:", "=PostTreatPdmSic+ kg/day"});
    EXPECT_EQ(form->SicDescPdmSic->currentText().toStdString(),
              "Laundries, Dry Cleaners and Car Washes");
    EXPECT_FALSE(Shown(form->Field("Coc1PdmSic"), form->PdmSicPage));
    EXPECT_TRUE(Shown(form->Field("Coc2PdmSic"), form->PdmSicPage));
    // Runs 0 and 2 print their concentrations, padded to ten characters, each followed by its days
    // exceeded.
    PrintTest::ExpectInOrder(
        printed, {"Concentration of Concern (ug/L):", "      5.00",
                  PadLeft10(form->FieldText("Days0ExceededPdmSic")) + " days", "      2.00",
                  PadLeft10(form->FieldText("Days2ExceededPdmSic")) + " days"});
    // No "N/A days" may appear; the hidden run would print that, so it must leave no line.
    EXPECT_EQ(printed.find("N/A days"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("      0.00"), std::string::npos) << printed;
}

// The Rivers page with the species of the facility's county listed, comments typed on the page.
TEST_F(RunPrintTest, RiverSitePrintsHeaderTablesCommentsAndTheSpeciesPage) {
    // Its county lists three species.
    WriteRiverSite(1, "NY0020371", [](pmn_record& r) { r.CRITTERS = true; });
    Run();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // A memo with an empty third line. The fourth line must never be printed.
    form->RiverMemo1->SetText("Comment one\nComment two\n\nNever printed");
    const std::string printed =
        ChooseAndPrint(form->SurfWaterResPage, form->ChemListSite, 1, form->Button2);
    const forms::TStringGrid& species = *form->EndSpecSite;
    // Row 0 holds the headings, and the three species of the county fill rows 1 to 3.
    ASSERT_EQ(species.RowCount(), 4);
    ExpectPrintedInOrder(printed,
                         {"Site-Specific Human And Aquatic Exposures to Surface Water Releases",
                          Key(1),
                          "Release Activity:",
                          "=IndTypeSite",
                          "Exposed Population:",
                          "=ExpPopSite",
                          "Facility Name:",
                          "=FacNameSite",
                          "Discharge Type:",
                          "=DischargeTypeSite",
                          "Facility Location",
                          "=FacLocSite",
                          "WWT Removal",
                          form->FieldText("WwtSite") + "%",
                          "NPDES#",
                          "=NpdesSite",
                          "Release Days:",
                          form->FieldText("RelDaysSite") + " days",
                          "Reach Number",
                          "=ReachNumSite",
                          "Pre-treatment release",
                          form->FieldText("PreTreatSite") + " kg/site/day",
                          "Reach Name",
                          "=ReachNameSite",
                          "Post-treatment Release:",
                          form->FieldText("PostTreatSite") + " kg/site/day",
                          "Drinking Water Treatment:",
                          form->FieldText("DwtSite") + " %",
                          "BCF",
                          form->FieldText("BcfSite") + " L/kg",
                          "Facility on Reach?",
                          "Yes",
                          "Aquatic Exposure Estimates - Surface Water",
                          "Flow Descriptor",
                          "Harmonic Mean",
                          "30Q5",
                          "7Q10",
                          "1Q10",
                          "Flow (MLD)",
                          "=HarMeanFlowSite",
                          "=Flow30q5Site",
                          "=Flow7q10Site",
                          "=Flow1q10Site",
                          "Concentration (ug/L)",
                          "=HarMeanConcSite",
                          "=Conc30q5Site",
                          "=Conc7q10Site",
                          "=Conc1q10Site",
                          "Drinking Water Exposure Estimates",
                          "Exposure Types",
                          "Results",
                          "IR (L/day)",
                          "Cancer",
                          "LADDpot (mg/kg/day)",
                          "=DwLaddSite",
                          "LADCpot (mg/L)",
                          "=DwLadcSite",
                          "Acute",
                          "ADRpot (mg/kg/day)",
                          "=DwAdrSite",
                          "NA",
                          "1 day",
                          "Fish Ingestion Exposure Estimates",
                          "IR (g/day)",
                          "=FishLaddSite",
                          "LADCpot (mg/kg)",
                          "=FishLadcSite",
                          "=FishAdrSite",
                          "Surface water comments:",
                          "Comment one",
                          "Comment two",
                          "\f",
                          "Endangered Species",
                          "Common Name",
                          "County",
                          "State",
                          "Action",
                          "Occurrence?",
                          species.Cells(0, 1),
                          species.Cells(0, 2),
                          species.Cells(0, 3)});
    // 2 kg/day with 50 % removal.
    EXPECT_EQ(form->FieldText("PostTreatSite"), "1.00");
    EXPECT_EQ(printed.find("Never printed"), std::string::npos);
    EXPECT_EQ(printed.find("No Endangered Species Listed"), std::string::npos);
    // Each species row must be printed on one line with its six cells in order.
    for (int row = 1; row <= 3; ++row) {
        std::string line;
        for (int col = 0; col < 6; ++col)
            line += (col ? " +" : "") + std::regex_replace(species.Cells(col, row),
                                                           std::regex(R"([.()?*+])"), R"(\$&)");
        EXPECT_TRUE(std::regex_search(printed, std::regex(line))) << line << "\n" << printed;
    }
}

TEST_F(RunPrintTest, ARiverSiteWithoutSpeciesOrWithoutTheirTabEndsOnItsFirstPage) {
    // No species listed in its county.
    WriteRiverSite(1, "NY0462967", [](pmn_record& r) { r.CRITTERS = true; });
    // The species tab is not shown.
    WriteRiverSite(2, "NY0020371", [](pmn_record& r) { r.CRITTERS = false; });
    Run();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->RiverMemo1->SetText("Comment one\nComment two");
    std::string printed =
        ChooseAndPrint(form->SurfWaterResPage, form->ChemListSite, 1, form->Button2);
    // With no species, the page hides the grid and shows its label, and the print ends with the
    // no-species line after the comments.
    EXPECT_TRUE(form->EndSpecSite->isHidden());
    EXPECT_FALSE(form->NoSpeciesLabel->isHidden());
    PrintTest::ExpectInOrder(printed,
                             {"Comment two", "No Endangered Species Listed for This Site"});
    EXPECT_EQ(printed.find('\f'), printed.size() - 1);

    // Site 2 has no species tab at all, so its print must not mention endangered species in any
    // form.
    printed = ChooseAndPrint(form->SurfWaterResPage, form->ChemListSite, 2, form->Button2);
    EXPECT_FALSE(form->RiverTabs->isTabVisible(form->RiverTabs->indexOf(form->EndangeredSpecies)));
    PrintTest::ExpectInOrder(printed, {Key(2), "Surface water comments:"});
    EXPECT_EQ(printed.find("Endangered"), std::string::npos);
    EXPECT_EQ(printed.find('\f'), printed.size() - 1);
}

TEST_F(RunPrintTest, IndustryCodeTakesTheSitesFromTheRecordAndPadsThreeValues) {
    RunAndShow();
    // The memo makes the SIC comments section print a line that can be found.
    form->SicMemo1->SetText("Industry note");
    const std::string printed = ChooseAndPrint(form->SicPage, form->ChemListSic, 1, form->Button3);
    ExpectPrintedInOrder(printed,
                         {"SIC Code Based Human And Aquatic Exposures to Surface Water Releases",
                          Key(3),
                          "Release Activity",
                          "=IndTypeSic",
                          "SIC Description:",
                          form->FieldText("SicDescSic"),
                          "Number of Sites: 1",  // a blank after the label
                          "SIC Codes:",
                          "=SicCodesSic",
                          "WWT Removal",
                          form->FieldText("WwtSic") + "%",
                          "Pre-treatment release",
                          "=PreTreatSic+ kg/site/day",
                          "Release Days:",
                          form->FieldText("RelDaysSic") + " days",
                          "Post-treatment Release:",
                          "=PostTreatSic+ kg/site/day",
                          "BCF",
                          form->FieldText("BcfSic") + " L/kg",
                          "Drinking Water Treatment:",
                          "=DwtSic+ %",
                          "50 %ile",
                          "=HarMeanFlow50Sic",
                          "10 %ile",
                          "=Conc1q10_10Sic",
                          "50%ile Res",
                          "10%ile Res",
                          "=DwLadd50Sic",
                          "=FishAdr10Sic",
                          "SIC Code comments:",
                          "Industry note"});
    // Release 3: 3 kg/day with 50 % removal.
    EXPECT_EQ(form->FieldText("PostTreatSic"), "1.5");
    // One form feed, at the end only: the SIC report fits on one page.
    EXPECT_EQ(printed.find('\f'), printed.size() - 1);
}

// Two category releases, the later one run last: each shows and prints its own category's codes
// on the dilution-model page, whichever release the run left the category lists with.
TEST_F(RunPrintTest, DilutionCategoryPageShowsAndPrintsTheChosenReleasesOwnCodes) {
    WriteFiveReleases();
    // Release 6 adds a second release with its own SIC category and a concentration of concern, so
    // the SIC dilution list holds releases 3 and 6.
    Write(6, [](pmn_record& r) {
        r.RELEASES = "X000";
        r.SIC_CODE = 1;  // Adhesives and Sealants Manufacture
        r.H2O_HI = 4;
        r.H2ODAYHI = r.H2ODAYLO = 200;
        r.COC0 = 5;
    });
    Run();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The list holds releases 3 and 6 in that order, so row 1 is release 3 and row 2 is release 6.
    ASSERT_EQ(Keys(form->ChemListPdmSic), (std::vector<std::string>{Key(3), Key(6)}));
    const struct {
        int row;
        const char* description;
        const char* codes;
    } cases[] = {{1, "Laundries, Dry Cleaners and Car Washes", "7211,7213-7219,7542"},
                 {2, "Adhesives and Sealants Manufacture", "2891"},
                 {1, "Laundries, Dry Cleaners and Car Washes", "7211,7213-7219,7542"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string printed =
            ChooseAndPrint(form->PdmSicPage, form->ChemListPdmSic, c.row, form->Button8);
        EXPECT_EQ(form->SicDescPdmSic->currentText().toStdString(), c.description);
        EXPECT_EQ(form->FieldText("SicCodesPdmSic"), c.codes);
        ExpectPrintedInOrder(printed, {"PDM SIC Code Page", Key(c.row == 1 ? 3 : 6),
                                       "SIC Code Description:", c.description, "SIC Codes",
                                       std::string(c.codes) + "\n"});
    }
}

TEST_F(RunPrintTest, LakePrintsItsTablesAndABoldSpeciesPage) {
    WriteFiveReleases();
    LoadScenarioRecord(Key(2));
    // Saved before the run, so the run lists species for the lake facility.
    CurrentPmn.CRITTERS = true;  // the lake facility's county lists three species
    SaveScenarioRecord();
    Run();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->LakeMemo1->SetText("Lake note");
    // Printed after the memo is typed, so "Lake note" comes from the page as shown.
    const std::string printed =
        ChooseAndPrint(form->LakesPage, form->ChemListLakes, 1, form->Button4);
    const forms::TStringGrid& species = *form->EndSpecLake;
    ASSERT_EQ(species.RowCount(), 4);
    ExpectPrintedInOrder(printed, {"Lakes, Bays, Estuaries, and Oceans",
                                   Key(2),
                                   "Release Activity",
                                   "=IndTypeLake",
                                   "Facility on Reach?",
                                   "BCF",
                                   form->FieldText("BcfLake") + " L/kg",
                                   "Dilution Factors and Water Concentrations",
                                   "Flow Descriptor",
                                   "Dil. Factor",
                                   "Water Conc.",
                                   "Acute Scenario",
                                   "=AcuteDilFactor",
                                   "=AcuteConc",
                                   "ug/L",
                                   "Chronic Scenario",
                                   "=ChronicDilFactor",
                                   "=ChronicConc",
                                   "ug/L",
                                   "Fish Ingestion Exposure Estimates",
                                   "=FishLaddLake",
                                   "Lake comments:",
                                   "Lake note",
                                   "\f",
                                   "Endangered Species",
                                   "Occurrence?",
                                   species.Cells(0, 1),
                                   species.Cells(0, 2),
                                   species.Cells(0, 3)});
    // The facility's acute dilution factor.
    EXPECT_EQ(form->FieldText("AcuteDilFactor"), "10.00");
    // pdffonts lists the fonts the PDF uses; a name containing "Bold" shows that a bold face was
    // used.
    const std::string fonts = CommandOutput("pdffonts '" + pdf.string() + "'");
    EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
}

TEST_F(RunPrintTest, LongRiverCommentsContinueOnANewPage) {
    WriteRiverSite(1, "NY0020371");
    Run();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    std::string comments;
    std::vector<std::string> expected = {"Surface water comments:"};
    for (int i = 1; i <= 60; ++i) {
        comments += "Comment line " + std::to_string(i) + "\n";
        expected.push_back("Comment line " + std::to_string(i) + "\n");
    }
    form->RiverMemo1->SetText(comments);
    const std::string printed =
        ChooseAndPrint(form->SurfWaterResPage, form->ChemListSite, 1, form->Button2);
    // Two form feeds mean two pages: the comments continue on the second.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 2);
    PrintTest::ExpectInOrder(printed, expected);
}

// The stand-alone dilution site page: two runs submitted fill two rows of its table, which the
// printout lists under its headings, with the station the page shows.
class DilutionPagePrintTest : public PdmPageTest {
  protected:
    // The dilution pages alone, as the main page opens them for the chemical.
    void SetUp() override {
        PdmPageTest::SetUp();
        // The globals are set before the pages are set up and activated, as the main page leaves
        // them when it opens the dilution pages for the chemical.
        PdmPagesActive = 0;
        SelectedChemId = kChem;
        SetUpPdmPages(*form);
        form->show();
        form->FormActivate();
        form->ScrResults->setCurrentWidget(form->PdmSitePage);
        // Whatever opening the pages showed is cleared, so each test sees only its own dialogs and
        // message boxes.
        ui.ClearShown();
    }
    void TearDown() override {
        form->hide();
        print::SetReportPdfTarget("");
        // The chemical id is a global, so it is cleared to keep it from reaching the next test.
        SelectedChemId.clear();
        PdmPageTest::TearDown();
    }
    void Enter(const char* name, const std::string& text) {
        form->Field(name)->SetText(text);
        // OnExit runs the field's leave handler, as moving focus away would, so the page takes the
        // value as it does for typed input.
        form->Field(name)->OnExit();
    }
};

TEST_F(DilutionPagePrintTest, TheSiteTablePrintsTheRowsOfTheSubmittedRuns) {
    form->Field("NpdesPdmSite")->SetText("NY0020371");
    // The find button looks up the station for the NPDES number before any run is entered.
    QTest::mouseClick(form->FindNpdesPdmSite, Qt::LeftButton);
    Enter("CocPdmSite", "10");
    Enter("RelDaysPdmSite", "250");
    Enter("PreTreatPdmSite", "2.5");
    QTest::mouseClick(form->SubmitNewSite, Qt::LeftButton);
    // Only the concentration changes for the second submission, so the two rows differ in the
    // first column, 10 against 100.
    form->Field("CocPdmSite")->SetText("100");
    QTest::mouseClick(form->SubmitReallyNewSite, Qt::LeftButton);
    // No message box may appear while submitting. If one does, its text is the failure message.
    ASSERT_TRUE(ui.Boxes().empty()) << ui.Boxes().front().text;
    const forms::TStringGrid& grid = *form->PdmSiteResultsList;
    ASSERT_TRUE(grid.isVisible());
    // The runs as worked out from the inputs: 10 and 100 ug/L, 250 days, 2.5 kg/day, 50 %.
    EXPECT_EQ(grid.Cells(0, 1), "     10.00");
    EXPECT_EQ(grid.Cells(0, 2), "    100.00");
    EXPECT_EQ(grid.Cells(4, 2), "      2.50");
    const std::filesystem::path pdf = std::filesystem::path(program.path()) / "site.pdf";
    const std::string printed = PrintToPdfText(ui, form->Button7, pdf);
    // The heading "COC Exceeded" heads two columns, so it must be found twice in order.
    std::vector<std::string> expected = {"PDM Site Specific Page",
                                         form->RelNumPDMSite->currentText().toStdString(),
                                         "Gaging Station Information:",
                                         "Station ID:",
                                         form->GagePdmSite->currentText().toStdString(),
                                         "# of Stations on Reach:",
                                         std::to_string(form->GagePdmSite->count()),
                                         "Percent of Year",
                                         "Number of days",
                                         "COC",
                                         "COC Exceeded",
                                         "COC Exceeded",
                                         "Release Days",
                                         "Pretreat Load",
                                         "WWT"};
    for (int row = 1; row <= 2; ++row) {
        for (int col = 0; col < 6; ++col)
            expected.push_back(sys::Trim(grid.Cells(col, row)));
    }
    PrintTest::ExpectInOrder(printed, expected);
    // The stand-alone page prints its table of runs, not the block of concentrations of concern
    // that the results run prints.
    EXPECT_EQ(printed.find("Concentration of Concern"), std::string::npos);
}

TEST_F(DilutionPagePrintTest, TheIndustryCodeTablePrintsTheRowOfTheSubmittedRun) {
    form->ScrResults->setCurrentWidget(form->PdmSicPage);
    form->ChemListSoloPdmSicChange();
    // The first category, chosen with the keyboard from no choice.
    QComboBox* categories = form->SicDescPdmSic;
    {
        const QSignalBlocker quiet(categories);
        // The index is reset to no choice with signals blocked, so no handler reacts. The Down key
        // then picks the first category as a keyboard user would, with handlers running.
        categories->setCurrentIndex(-1);
    }
    categories->setFocus();
    QTest::keyClick(categories, Qt::Key_Down);
    ASSERT_EQ(categories->currentIndex(), 0);
    Enter("RelDaysPdmSic", "250");
    Enter("CocPdmSic", "10");
    Enter("PreTreatPdmSic", "2.5");
    // Cleared again, so only boxes shown by the submission count.
    ui.ClearShown();
    QTest::mouseClick(form->SubmitNewSic, Qt::LeftButton);
    ASSERT_TRUE(ui.Boxes().empty()) << ui.Boxes().front().text;
    const forms::TStringGrid& grid = *form->PdmSicResultsList;
    ASSERT_TRUE(grid.isVisible());
    // The run as entered: 10 ug/L, 250 days, 2.5 kg/day, 50 %, the high-end scenario.
    EXPECT_EQ(grid.Cells(0, 1), "     10.00");
    // The release days column is six characters wide: "   250".
    EXPECT_EQ(grid.Cells(3, 1), "   250");
    EXPECT_EQ(grid.Cells(4, 1), "      2.50");
    const std::filesystem::path pdf = std::filesystem::path(program.path()) / "sic.pdf";
    const std::string printed = PrintToPdfText(ui, form->Button8, pdf);
    std::vector<std::string> expected = {
        "PDM SIC Code Page",         form->RelNumPDMSic->currentText().toStdString(),
        "SIC Code Description:",     categories->currentText().toStdString(),
        "Concentration of Concern:", PadLeft10(form->FieldText("CocPdmSic")) + " ug/L",
        "High End Scenario",         "Percent of Year"};
    // The SIC table has seven columns, one more than the site table, and all of them must print in
    // order.
    for (int col = 0; col < 7; ++col)
        expected.push_back(sys::Trim(grid.Cells(col, 1)));
    PrintTest::ExpectInOrder(printed, expected);
    // "Days Exceeded" belongs to the run page's print and must not appear on the stand-alone page.
    EXPECT_EQ(printed.find("Days Exceeded"), std::string::npos);
}

}  // namespace
