// The dilution industry-code page: the chemical and its release numbers, the category, the
// analysis, the inputs and their checks, the submit commands and their result rows.
#include <gtest/gtest.h>
#include <QSignalBlocker>
#include <QTest>

#include "pdm_page_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chemistry/astreat_values.h"
#include "dilution/industry_categories.h"
#include "dilution/pdm_results.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/text.h"
#include "results/dilution_row_file.h"
#include "results/scr_res_form.h"
#include "results/scr_res_pdm_solo.h"
#include "scenario/case_choices.h"
#include "scenario/exposure_factors.h"
#include "scenario/globals.h"
#include "scenario/lookups_facility.h"
#include "scenario/number_text.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_reset.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"
#include "tests/dilution/reference_script.h"

namespace {

const char* const kNoRelease =
    "You have not selected a release number.\nPress the \"New Release Number\" button before "
    "submitting.";
const char* const kNoCategory = "You must select a SIC code before submitting a run.";

// The average and high-end fractions of a category by the independent model, for the release
// after treatment and the concentration of concern.
struct Fractions {
    double average = 0;
    double highEnd = 0;
};

class PdmSicPageTest : public PdmPageTest {
  protected:
    void SetUp() override {
        PdmPageTest::SetUp();
        for (int category = 1; category <= IndustryCategoryCount; ++category)
            form->SicDescPdmSic->addItem(
                QString::fromStdString(IndustryCategoryDescription(category)));
        form->SicDescPdmSic->setCurrentIndex(-1);
        form->ChemListSoloPdmSic->addItem(kChem);
        ChemIdIndex = 0;
        // The chemical's snapshot, taken from its record as the forms take it: treatment 50 %.
        CurrentPmn.CaseNum = kChem;
        CurrentPmn.WWT_LOW = 50;
        SaveAllExposureFactors();
        form->show();
        form->ScrResults->setCurrentWidget(form->PdmSicPage);
    }

    // Types a value and leaves the input.
    void Enter(const char* name, const std::string& text) {
        Type(name, text);
        form->Field(name)->OnExit();
    }

    // The chemical as the stand-alone set-up chooses it.
    void ChooseChemical() { form->ChemListSoloPdmSicChange(); }

    // Chooses list item k (category k + 1) as a user does, with the keyboard: one step down
    // from the item above it.
    void ChooseCategory(int k) {
        QComboBox* list = form->SicDescPdmSic;
        {
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(k - 1);
        }
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex(), k);
    }

    // A release row of the chemical with a category.
    static void StoreRelease(const std::string& key, int category) {
        ResetScenarioRecord();
        SplitReleaseKey(key);
        CurrentPmn.SIC_CODE = category;
        SaveScenarioRecord();
    }

    // The inputs of a run: 2.5 kg/day before a 50 % removal, 250 days, 10 ug/L.
    void EnterRunInputs() {
        Enter("RelDaysPdmSic", "250");
        Enter("CocPdmSic", "10");
        Enter("PreTreatPdmSic", "2.5");
        ui.ClearShown();
    }

    std::vector<std::string> Row(int row) const { return RowOf(*form->PdmSicResultsList, 7, row); }

    Fractions Reference(int category, double load, double coc) const {
        const std::vector<std::string> lines =
            RunReferenceScript("demo-category " + program.path() + " " + std::to_string(category) +
                               " " + sys::Format("%.17g %.17g", load, coc));
        Fractions f;
        if (lines.size() == 2) {
            std::istringstream in(lines[1]);
            in >> f.average >> f.highEnd;
        }
        return f;
    }

    // The grid row of a fraction of the year on 250 release days, worked out here: percent =
    // fraction x 100 x 250 / 365, days = percent x 0.01 x 365.
    static std::vector<std::string> ExpectedRow(double fraction, const char* analysis) {
        const double percent = fraction * 100 * 250 / 365;
        const double days = percent * 0.01 * 365;
        return {"     10.00",
                sys::Format("%10.0f", percent),
                sys::Format("%10.0f", days),
                "   250",
                "      2.50",
                " 50.00",
                analysis};
    }

    std::uint32_t ScenarioRows() { return Tables().PmnTable.RecordCount(); }
};

TEST_F(PdmSicPageTest, SubmitWithoutAReleaseNumberIsRefused) {
    EnterRunInputs();
    const std::uint32_t rows = ScenarioRows();
    for (forms::TButton* button : {form->SubmitNewSic, form->SubmitReallyNewSic}) {
        ui.ClearShown();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(ui.Boxes().size(), 1u) << button->text().toStdString();
        EXPECT_EQ(ui.Boxes()[0].text, kNoRelease);
        EXPECT_EQ(ui.Boxes()[0].caption, "Note");
        EXPECT_EQ(ui.HourglassDepth(), 0);
        EXPECT_EQ(PdmSicSubmitting, 0);
    }
    EXPECT_EQ(Row(1), std::vector<std::string>(7, ""));
    EXPECT_EQ(ScenarioRows(), rows);
}

TEST_F(PdmSicPageTest, SubmitWithoutACategoryOrInputsIsRefused) {
    ChooseChemical();
    QTest::mouseClick(form->NextReleaseActivityPdmSic, Qt::LeftButton);
    ASSERT_EQ(form->RelNumPDMSic->currentText().toStdString(), Key(2));
    EnterRunInputs();
    QTest::mouseClick(form->SubmitNewSic, Qt::LeftButton);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, kNoCategory);
    EXPECT_EQ(ui.Boxes()[0].caption, "Error");
    EXPECT_EQ(ui.HourglassDepth(), 0);
    EXPECT_EQ(PdmSicSubmitting, 0);

    // A category with inputs of 0 or text that is no number.
    ChooseCategory(0);
    Type("CocPdmSic", "");
    Type("PreTreatPdmSic", "1-2");
    ui.ClearShown();
    form->SubmitNewSicClick();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "COC, Pretreatment release must be greater than 0 before running PDM");
    EXPECT_EQ(ui.Boxes()[0].caption, "Error");
    EXPECT_EQ(Row(1), std::vector<std::string>(7, ""));
    EXPECT_EQ(ui.HourglassDepth(), 0);
    EXPECT_EQ(PdmSicSubmitting, 0);
}

// Category 1 of the demonstration region: its average and high-end fractions by the independent
// model, on the grid as percent of the year and days.
TEST_F(PdmSicPageTest, ARunFillsARowForTheHighEndThenTheAverageCase) {
    const Fractions expected = Reference(1, 1.25, 10);
    ASSERT_GT(expected.highEnd, expected.average);
    ASSERT_GT(expected.average, 0);

    ChooseChemical();
    ChooseCategory(0);  // makes release 2 of the chemical for category 1
    ASSERT_EQ(form->RelNumPDMSic->currentText().toStdString(), Key(2));
    EXPECT_TRUE(form->HiEndPdmSic->isChecked());
    EnterRunInputs();
    QTest::mouseClick(form->SubmitNewSic, Qt::LeftButton);
    EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes().front().text;
    EXPECT_EQ(ui.HourglassDepth(), 0);
    EXPECT_EQ(PdmSicSubmitting, 0);
    EXPECT_NEAR(PdmDaysExceeded[0], expected.highEnd * 250, 1e-4);
    EXPECT_EQ(Row(1), ExpectedRow(expected.highEnd, "High    "));
    EXPECT_EQ(PdmSicResultRows, 2);
    EXPECT_EQ(Text("Days0ExceededPdmSic"), sys::Format("%.0f", expected.highEnd * 250));

    // On the button's mark: the button is wider than its mark and caption.
    QTest::mouseClick(form->AvePdmSic, Qt::LeftButton, {},
                      QPoint(6, form->AvePdmSic->height() / 2));
    EXPECT_EQ(PdmScenarioText, "Avg ");
    QTest::mouseClick(form->SubmitReallyNewSic, Qt::LeftButton);
    EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes().front().text;
    EXPECT_NEAR(PdmDaysExceeded[0], expected.average * 250, 1e-4);
    EXPECT_EQ(Row(1), ExpectedRow(expected.highEnd, "High    "));
    EXPECT_EQ(Row(2), ExpectedRow(expected.average, "Average "));
    EXPECT_EQ(Row(3), std::vector<std::string>(7, ""));
    EXPECT_EQ(PdmSicResultRows, 3);

    // The run is stored with the release, and the save that follows wrote both rows.
    LoadScenarioRecord(Key(2));
    const pmn_record& r = CurrentPmn;
    EXPECT_EQ(r.SIC_CODE, 1);
    EXPECT_EQ(r.WHICHANAL, 0);
    EXPECT_DOUBLE_EQ(r.COC0, 10);
    EXPECT_DOUBLE_EQ(r.H2ODAYLO, 250);
    EXPECT_DOUBLE_EQ(r.H2O_HI, 2.5);
    EXPECT_DOUBLE_EQ(r.WWT_LOW, 50);
    EXPECT_EQ(r.RELEASES.substr(0, 2), "XX");
    EXPECT_EQ(ScenarioCode, 9);
    const std::vector<DilutionRow> saved =
        ReadDilutionRowFile(program / DilutionRowFileName, DilutionRowKind::IndustryCode);
    ASSERT_EQ(saved.size(), 21u);
    EXPECT_DOUBLE_EQ(saved[0].daysExceeded, std::stod(ExpectedRow(expected.highEnd, "")[2]));
    EXPECT_EQ(saved[1].analysis, "Average");
    EXPECT_DOUBLE_EQ(saved[2].coc, NoDilutionResult);
}

// "Save." runs again onto the row of the last submit; with no submit before, onto row 1, never
// onto the first row of the grid.
TEST_F(PdmSicPageTest, SaveDotRerunsOntoTheLastRowAndNeverTheFirstGridRow) {
    ChooseChemical();
    ChooseCategory(0);
    EnterRunInputs();
    ExpectSaveDotRerunsOntoTheLastRow(
        {form->PdmSicResultsList, 7, &PdmSicResultRows,
         [this] { QTest::mouseClick(form->SubmitAndSaveSic, Qt::LeftButton); },
         [this] { form->SubmitAndSaveSicClick(); },
         [this](const std::string& coc) { Enter("CocPdmSic", coc); }});
}

// A category change makes a release only on the stand-alone pages with a chemical chosen.
TEST_F(PdmSicPageTest, ACategoryChangeMakesAReleaseOnlyOnTheStandAlonePages) {
    const std::uint32_t rows = ScenarioRows();
    PdmPagesActive = 0;
    ChooseCategory(3);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(ScenarioRows(), rows);
    EXPECT_EQ(CurrentPmn.SIC_CODE, 4);
    EXPECT_EQ(form->RelNumPDMSic->count(), 0);

    // Stand-alone, with no chemical chosen: the user is told, and nothing is made.
    PdmPagesActive = 1;
    form->ChemListSoloPdmSic->clear();
    ChooseCategory(5);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Note");
    EXPECT_EQ(ScenarioRows(), rows);
    EXPECT_EQ(form->RelNumPDMSic->count(), 0);
    LoadScenarioRecord(",1");
    EXPECT_NE(PmnFieldAsString("PMN_ID"), ",1");

    // With the chemical: one release, stored with the category chosen.
    form->ChemListSoloPdmSic->addItem(kChem);
    ChooseChemical();
    EXPECT_EQ(form->SicDescPdmSic->currentIndex(), -1);  // no release, no category
    ChooseCategory(5);
    EXPECT_EQ(ScenarioRows(), rows + 1);
    EXPECT_EQ(form->SicDescPdmSic->currentIndex(), 5);
    LoadScenarioRecord(Key(2));
    EXPECT_EQ(CurrentPmn.SIC_CODE, 6);
    ChooseCategory(2);  // the release stands: no other is made
    EXPECT_EQ(ScenarioRows(), rows + 1);
}

TEST_F(PdmSicPageTest, TheChemicalListsItsCategoryReleasesOnly) {
    pmn_record& r = CurrentPmn;
    for (const auto& [key, category] : std::vector<std::pair<std::string, int>>{
             {Key(2), 3}, {Key(3), -1}, {Key(4), 5}, {std::string(kChem) + "0,1", 7}})
        StoreRelease(key, category);
    ChooseChemical();
    std::vector<std::string> listed;
    for (int i = 0; i < form->RelNumPDMSic->count(); ++i)
        listed.push_back(form->RelNumPDMSic->itemText(i).toStdString());
    EXPECT_EQ(listed, (std::vector<std::string>{Key(2), Key(4)}));
    EXPECT_EQ(form->RelNumPDMSic->currentIndex(), 0);
    EXPECT_EQ(r.CaseNum + "," + r.ScenNum, Key(2));
    EXPECT_EQ(form->SicDescPdmSic->currentIndex(), 2);
    EXPECT_EQ(r.SIC_CODE, 3);
    EXPECT_EQ(Text("SicCodesPdmSic"), SicCodeList);
    EXPECT_FALSE(Text("SicCodesPdmSic").empty());
    EXPECT_DOUBLE_EQ(r.WWT_LOW, 50);  // the chemical's own removal
}

TEST_F(PdmSicPageTest, ACategoryChangeBlanksTheUsedRowsAndRestartsThem) {
    ChooseChemical();
    ChooseCategory(0);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 0; col < 7; ++col)
            form->PdmSicResultsList->SetCells(col, row, "x");
    }
    PdmSicResultRows = 3;
    ChooseCategory(1);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(Row(row), std::vector<std::string>(7, "")) << row;
    EXPECT_EQ(PdmSicResultRows, 1);
    EXPECT_EQ(CurrentPmn.SIC_CODE, 2);

    form->SicDescPdmSic->setCurrentIndex(-1);
    form->SicDescPdmSicChange();
    EXPECT_EQ(CurrentPmn.SIC_CODE, 0);
    EXPECT_EQ(Text("SicCodesPdmSic"), "");
}

// Each input's exit check: the message shown, the value the record keeps and the text after.
TEST_F(PdmSicPageTest, InputChecksRefuseBadValuesAndKeepTheStoredOne) {
    pmn_record& r = CurrentPmn;
    r.H2ODAYLO = r.H2ODAYHI = 200;
    r.WWT_LOW = 50;
    r.COC0 = 3;
    r.H2O_HI = 2;
    // The sludge worked from the water: 20 % of 2, on the water days.
    r.SLUDGEAB = 20;
    r.SORPTION = 0.4;
    r.DAYSSLUDGE = 200;
    ExpectInputChecks({
        {"RelDaysPdmSic", "400", "Release days must be less than or equal to 365 days.",
         &r.H2ODAYLO, 200},
        {"WwtPdmSic", "150",
         "Low end wastewater treatment removal must be less than or equal to 100%", &r.WWT_LOW, 50},
        {"CocPdmSic", "-5", "Value must be greater than 0.0", &r.COC0, 3},
        {"CocPdmSic", "1-2", "Concentration of concern: \"1-2\" is not a number.", &r.COC0, 3},
        {"PreTreatPdmSic", "-3", "Value must be greater than 0.0", &r.H2O_HI, 2},
        {"RelDaysPdmSic", "365", nullptr, &r.H2ODAYLO, 365},
        {"WwtPdmSic", "90", nullptr, &r.WWT_LOW, 90},
    });
    EXPECT_DOUBLE_EQ(r.H2ODAYHI, 365);
    EXPECT_DOUBLE_EQ(r.DAYSSLUDGE, 365);
    EXPECT_DOUBLE_EQ(r.WWT_HI, 90);

    // The release before treatment gives the release after it: 4 x (1 - 0.9) = 0.4.
    Enter("PreTreatPdmSic", "4");
    EXPECT_DOUBLE_EQ(r.H2O_LO, 4);
    EXPECT_DOUBLE_EQ(r.PostTreat, 4 * (1 - 0.01 * 90));
    EXPECT_EQ(Text("PostTreatPdmSic"), DisplayValue(r.PostTreat));
    EXPECT_DOUBLE_EQ(r.SORPTION, 20 * 0.01 * 4);
}

TEST_F(PdmSicPageTest, EnteringAnInputEmptiesItOnTheStandAlonePagesOnly) {
    const char* const names[] = {"WwtPdmSic", "RelDaysPdmSic", "CocPdmSic", "PreTreatPdmSic"};
    for (int active : {1, 0}) {
        PdmPagesActive = static_cast<unsigned char>(active);
        for (const char* name : names) {
            Type(name, "7");
            form->Field(name)->OnEnter();
            EXPECT_EQ(Text(name), active ? "" : "7") << name << " " << active;
        }
    }
    Type("CocPdmSic", "1a2b.5");
    EXPECT_EQ(Text("CocPdmSic"), "12.5");
}

TEST_F(PdmSicPageTest, CollectingTakesThePageIntoTheRecord) {
    pmn_record& r = CurrentPmn;
    r.RELEASES = "X";
    r.SLUDGEAB = 10;
    form->RelNumPDMSic->addItem(QString::fromStdString(Key(5)));
    form->SicDescPdmSic->setCurrentIndex(0);
    form->AvePdmSic->setChecked(true);
    Type("IndTypePdmSic", "Rinsing");
    Type("CocPdmSic", "4");
    Type("RelDaysPdmSic", "100");
    Type("PreTreatPdmSic", "3");
    form->CollectPdmSicInputs();
    EXPECT_EQ(r.ScenNum, "5");
    EXPECT_EQ(r.SIC_CODE, 1);
    EXPECT_EQ(r.NPDES, "");
    EXPECT_EQ(r.RELEASES, "XX00");
    EXPECT_EQ(r.RELEASE, "Rinsing");
    EXPECT_DOUBLE_EQ(r.COC0, 4);
    EXPECT_DOUBLE_EQ(r.H2ODAYLO, 100);
    EXPECT_DOUBLE_EQ(r.H2ODAYHI, 100);
    EXPECT_DOUBLE_EQ(r.H2O_LO, 3);
    EXPECT_DOUBLE_EQ(r.WWT_HI, 50);
    EXPECT_DOUBLE_EQ(r.SORPTION, 10 * 0.01 * 3);
    EXPECT_DOUBLE_EQ(r.DAYSSLUDGE, 100);
    EXPECT_DOUBLE_EQ(r.PostTreat, 1.5);
    EXPECT_EQ(r.WHICHANAL, 0);
    EXPECT_EQ(PdmScenarioText, "Avg ");

    form->SicDescPdmSic->setCurrentIndex(-1);
    form->HiEndPdmSic->setChecked(true);
    form->CollectPdmSicInputs();
    EXPECT_EQ(r.SIC_CODE, 0);
    EXPECT_EQ(r.RELEASES, "0000");
    EXPECT_EQ(r.WHICHANAL, 1);
    EXPECT_EQ(PdmScenarioText, "High");
}

// Opened for the dilution pages alone, the page lists the chemical's category releases and
// shows the first, though its chemical list is hidden.
TEST_F(PdmSicPageTest, ThePagesAloneListTheCategoryReleases) {
    StoreRelease(Key(2), 3);
    StoreRelease(Key(3), 0);
    SelectedChemId = kChem;
    form->SicDescPdmSic->clear();  // the activation fills the categories itself
    SetUpPdmPages(*form);
    form->FormActivate();
    ASSERT_EQ(form->RelNumPDMSic->count(), 1);
    EXPECT_EQ(form->RelNumPDMSic->currentText().toStdString(), Key(2));
    EXPECT_EQ(form->SicDescPdmSic->currentIndex(), 2);
    EXPECT_EQ(Text("SicCodesPdmSic"), SicCodeList);
    EXPECT_TRUE(form->ChemListSoloPdmSic->isHidden());
}

// A new release activity takes the page into the new release; the release chosen before keeps
// its row as it was.
TEST_F(PdmSicPageTest, ANewReleaseActivityLeavesTheChosenReleaseAsItWas) {
    pmn_record& r = CurrentPmn;
    ResetScenarioRecord();
    SplitReleaseKey(Key(1));
    r.CHEMNAME = "Demo";
    r.RELEASE = "Rinsing";
    r.SIC_CODE = 1;
    r.WWT_LOW = r.WWT_HI = 50;
    r.COC0 = 10;
    r.H2ODAYLO = r.H2ODAYHI = 250;
    r.H2O_HI = 2.5;
    SaveScenarioRecord();
    ChooseChemical();
    ASSERT_EQ(form->RelNumPDMSic->currentText().toStdString(), Key(1));
    Type("CocPdmSic", "99");
    QTest::mouseClick(form->NextReleaseActivityPdmSic, Qt::LeftButton);
    EXPECT_EQ(form->RelNumPDMSic->currentText().toStdString(), Key(2));

    LoadScenarioRecord(Key(1));
    EXPECT_EQ(r.CHEMNAME, "Demo");
    EXPECT_EQ(r.RELEASE, "Rinsing");
    EXPECT_EQ(r.SIC_CODE, 1);
    EXPECT_DOUBLE_EQ(r.WWT_LOW, 50);
    EXPECT_DOUBLE_EQ(r.COC0, 10);
    EXPECT_DOUBLE_EQ(r.H2O_HI, 2.5);
    LoadScenarioRecord(Key(2));
    EXPECT_EQ(PmnFieldAsString("PMN_ID"), Key(2));
}

// The older table run behind the hidden "Submit old" checks the page as the others do.
TEST_F(PdmSicPageTest, TheHiddenOlderRunChecksThePageFirst) {
    EXPECT_TRUE(form->SubmitPdmSic->isHidden());
    EXPECT_EQ(form->SubmitPdmSic->text().toStdString(), "Submit old");
    form->SubmitPdmSicClick();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, kNoRelease);

    ChooseChemical();
    ChooseCategory(0);
    EnterRunInputs();
    form->SubmitPdmSicClick();
    EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes().front().text;
    EXPECT_EQ(Row(1)[0], "     10.00");
    EXPECT_EQ(Row(1)[3], "   250");
    EXPECT_EQ(Row(1)[2], FormatFixed0Width10(PdmDaysExceeded[0]));
    EXPECT_FALSE(form->SavePdmSic->isHidden());
}

// The treatment model behind the hidden "Calc": the model takes the year's load of one site and
// every other value from its own template, and the page shows the removal it estimates.
class PdmSicTreatModelTest : public PdmSicPageTest {
  protected:
    std::string ModelFolder() const { return program / "drive_c/astreat"; }
    // The shipped template with the chemical's values as the model's user set them (the values
    // of the treatment-model dialog's worked run: Kd 200 L/kg, Henry 0.05, 0.554/day).
    void InstallModel() {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(OMBRIX_PROGRAM_DIR) / "drive_c" / "astreat";
        fs::create_directories(ModelFolder());
        std::vector<std::string> lines = ReadLines(shipped / "asparms.inp");
        for (int line : {32, 33, 36, 37})
            lines[line - 1] = "200";
        lines[34 - 1] = "0.05";
        lines[35 - 1] = "0.06666666666666667";
        lines[39 - 1] = "78.11";
        lines[40 - 1] = "0.88";
        lines[41 - 1] = "0.554";
        std::ofstream out(ModelFolder() + "/asparms.inp");
        for (const std::string& line : lines)
            out << line << "\n";
        template_ = lines;
        fs::create_symlink(shipped / "treat", fs::path(ModelFolder()) / "treat");
    }
    static std::vector<std::string> ReadLines(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::vector<std::string> template_;
};

// Worked by hand (the treatment-model dialog's worked case): 70.065 % of the chemical leaves
// in the final effluent, so the removal is 29.935 %; the load is 2.5 kg/day x 250 days.
TEST_F(PdmSicTreatModelTest, TheModelTakesTheLoadAndThePageShowsTheRemoval) {
    InstallModel();
    AsTreatProgramPath.clear();  // no run of the dialog before: the fixed model folder
    EnterRunInputs();
    EXPECT_TRUE(form->CalcWwtPdmSic->isHidden());
    form->CalcWwtPdmSicClick();
    EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes().front().text;
    ASSERT_FALSE(ui.Shown().empty());
    EXPECT_EQ(ui.Shown().front().caption, "AsTreat Instructions");
    EXPECT_EQ(Text("WwtPdmSic"), "29.94");

    const std::vector<std::string> lines = ReadLines(ModelFolder() + "/asparms.db");
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(lines[49], "625.000000");
    EXPECT_EQ(lines[51], "1");
    for (int n = 0; n < 62; ++n) {
        if (n != 49 && n != 51) {
            EXPECT_EQ(lines[n], template_[n].empty() ? " " : template_[n]) << "line " << n + 1;
        }
    }
}

TEST_F(PdmSicTreatModelTest, NoReleaseOrNoModelLeavesTheRemovalShown) {
    Enter("WwtPdmSic", "50");
    ui.ClearShown();
    form->CalcWwtPdmSicClick();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "Pretreatment release and release days must be greater than 0 before running "
              "AsTreat");
    EXPECT_EQ(Text("WwtPdmSic"), "50");

    // The template is there but the model is not: no treat.out comes back.
    std::filesystem::create_directories(ModelFolder());
    std::filesystem::copy_file(
        std::filesystem::path(OMBRIX_PROGRAM_DIR) / "drive_c" / "astreat" / "asparms.inp",
        ModelFolder() + "/asparms.inp");
    { std::ofstream(ModelFolder() + "/treat.out") << "left from an earlier run\n"; }
    EnterRunInputs();
    form->CalcWwtPdmSicClick();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "The file, treat.out was not correctly saved in the astreat program.\nNo values "
              "were obtained.");
    EXPECT_EQ(Text("WwtPdmSic"), "50");
}

}  // namespace
