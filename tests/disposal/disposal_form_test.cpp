// The down-the-drain form on a small scenario table: activation, checks, the run with the
// treatment-plant category, the results page and the WordPerfect-format document.
#include "disposal/disposal_form.h"

#include <gtest/gtest.h>

#include <tuple>

#include <QApplication>
#include <QtTest/QTest>
#include <filesystem>

#include "dilution/disposal_older_run.h"
#include "dilution/disposal_report.h"
#include "dilution/pdm_site_run.h"
#include "platform/forms/ui_service.h"
#include "platform/print/print_job.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "print_layout.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/number_text.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"
#include "tests/documents/wpd/wpd_read.h"
#include "tests/scenario/data_layer_fixture.h"
#include "tests/support/dbfread_row.h"
#include "tests/support/radio_groups.h"
#include "tests/support/unwritable_folders.h"

namespace {

const char* const ReachA = "03050101001";
const char* const ReachC = "10280000003";

class DisposalFormTest : public fixture::DataLayerTest {
  protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        AddFacility("TA0000001", ReachC, "30", "10000");
        AddFacility("TC0000003", ReachA, "2", "5000");
        Add("rscan\\reach.dbf", {{"REACH", ReachA}, {"MEAN_FLOW", "500"}, {"LOW_FLOW", "40"}});
        Add("rscan\\reach.dbf", {{"REACH", ReachC}, {"MEAN_FLOW", "12000"}, {"LOW_FLOW", "900"}});
        for (const char* name : {"flush.wpd", "flshnpdm.wpd"})
            std::filesystem::copy_file(fixture::ShippedProgramFolder() / name, folder_.File(name));
    }

    void AddFacility(const std::string& npdes, const std::string& reach,
                     const std::string& plantFlow, const std::string& population) {
        Add("duriviz\\sids2004.dbf", {{"NPDES", npdes},
                                      {"SIC", "4952"},
                                      {"REACH", reach},
                                      {"IPOTW", "1"},
                                      {"PLANTFLOW", plantFlow},
                                      {"POP", population},
                                      {"WB_TYPE", "R"},
                                      {"IACC", "A"}});
    }

    void AddRelease(const std::string& key, const std::string& days,
                    const std::string& popNum = "0", const std::string& yearsUse = "30") {
        Add("nyr01.dbf", {{"PMN_ID", key},
                          {"WWT_LOW", "90"},
                          {"H2ODAYLO", days},
                          {"H2ODAYHI", days},
                          {"BW", "70"},
                          {"CANCERAT", "78"},
                          {"BCF", "50"},
                          {"YEARS_USE", yearsUse},
                          {"POP_NUM", popNum}});
    }

    void Open() {
        form_ = std::make_unique<TDisposalForm>();
        form_->show();
        QApplication::processEvents();
        form_->FormActivate();
    }

    // The tables opened and the form on the chemical, as the main page opens it.
    void OpenOnChemical(const std::string& chemical) {
        OpenTables();
        SelectedChemId = chemical;
        CurrentPmn.CaseNum = chemical;
        Open();
    }

    // The same, the form the active window so that it takes the keyboard and the mouse.
    void OpenActiveOnChemical(const std::string& chemical) {
        OpenOnChemical(chemical);
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    // The form on chemical P-7 with the given releases (key, days).
    void OpenOn(const std::vector<std::pair<std::string, std::string>>& releases) {
        for (const auto& [key, days] : releases)
            AddRelease(key, days);
        OpenOnChemical("P-7");
    }

    // The form on chemical P-7 with one release of 120 days.
    void OpenOnOneRelease() { OpenOn({{"P-7,1", "120"}}); }

    // The same with the older run's tables and the dilution model chosen, a production volume
    // and years of use typed, and the working folder the program folder.
    void OpenForOlderRun() {
        std::filesystem::create_directories(folder_.File("pdm"));
        for (const char* name : {"pdmconc.dat", "pdm4954.dat", "pdma4954.dat"})
            std::filesystem::copy_file(fixture::ShippedProgramFolder() / "pdm" / name,
                                       folder_.File(std::string("pdm/") + name));
        ASSERT_TRUE(sys::SetWorkingFolder(folder_.Path().string()));
        OpenOnOneRelease();
        Click(form_->PdmRunItem);
        Type(form_->ProdVolDispInp, "1000000");
        Type(form_->YrsUseDispInp, "30");
    }

    static void Type(forms::TEdit* edit, const std::string& text) {
        if (edit->OnEnter)
            edit->OnEnter();
        edit->SetText(text);
        if (edit->OnExit)
            edit->OnExit();
    }

    static void Click(QWidget* widget) {
        if (auto* radio = qobject_cast<QRadioButton*>(widget))
            PressButton(radio);
        else
            QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Types into an edit as a person does: a click into it, the keys, and a click elsewhere.
    void TypeByHand(forms::TEdit* edit, const std::string& text, QWidget* next) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(text));
        QTest::mouseClick(next, Qt::LeftButton);
    }

    // The record of a key as the table holds it now.
    pmn_record Stored(const std::string& key) {
        LoadScenarioRecord(key);
        return CurrentPmn;
    }

    void TearDown() override {
        form_.reset();
        SelectedChemId.clear();
        DataLayerTest::TearDown();
    }

    forms::ScriptedUi ui_;
    std::unique_ptr<TDisposalForm> form_;
    sys::WorkingFolderGuard back_{sys::WorkingFolder()};
};

TEST_F(DisposalFormTest, EmptyScenarioTableIsRefusedAndNothingIsAppended) {
    OpenTables();
    Open();
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_NE(ui_.Boxes()[0].text.find("holds no chemical"), std::string::npos);
    Click(form_->RunDisp);
    EXPECT_TRUE(Tables().PmnTable.IsEmpty());
}

TEST_F(DisposalFormTest, RunWithoutDilutionModelKeepsTheReleaseDays) {
    OpenOn({{"P-7,1", "120"}, {"P-7,2", "200"}});
    EXPECT_EQ(form_->ChemIdDispInp1->Text(), "P-7");
    EXPECT_FALSE(forms::Visible(form_->Coc0DispInp));
    Type(form_->ProdVolDispInp, "1000000");
    Type(form_->YrsUseDispInp, "30");
    Click(form_->RunDisp);
    ASSERT_TRUE(form_->RunSucceeded) << (ui_.Boxes().empty() ? "" : ui_.Boxes()[0].text);
    EXPECT_EQ(form_->DispPages->currentWidget(), form_->DisposalResPage);
    EXPECT_EQ(form_->FieldText("PostTreatDisp"), "9.42E-04");
    EXPECT_EQ(form_->FieldText("HarMeanConc50Disp"), "1.80E-02");
    EXPECT_EQ(form_->FieldText("Conc7q10_10Disp"), "2.43");
    EXPECT_EQ(form_->FieldText("RelDaysDisp"), "365.00");
    // The whole year is used for the run only: the release keeps its own days.
    EXPECT_EQ(Stored("P-7,1").H2ODAYHI, 120);
    EXPECT_EQ(Stored("P-7,1").PRODVOL, 1000000);
    const std::string doc = DataFolder + "P-71.dtd.wpd";
    ASSERT_TRUE(std::filesystem::exists(doc));
    const std::string text = WpdToText(doc);
    EXPECT_EQ(text.find("HOW"), std::string::npos) << text;
    EXPECT_NE(text.find("Post-treatment release: 9.42E-04 g/person/day"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Wastewater treatment removal: 90.          %"), std::string::npos) << text;
    EXPECT_NE(text.find("Release days: 365.00 days/yr"), std::string::npos);
    EXPECT_EQ(text.find("PDM Disposal"), std::string::npos);
    const auto boxes = ui_.Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text.rfind("Disposal output saved as ", 0), 0u);
}

// The hidden chemical list follows the chemical of the run, so that the printed page is headed
// with the chemical whose results it shows.
TEST_F(DisposalFormTest, TheRunSelectsItsChemicalInTheHiddenList) {
    OpenOn({{"P-7,1", "120"}, {"P-9,1", "200"}});
    EXPECT_EQ(form_->ChemIdDispInp->Text(), "P-7");
    Type(form_->ChemIdDispInp1, "P-9");
    Type(form_->ProdVolDispInp, "1000000");
    Type(form_->YrsUseDispInp, "30");
    Click(form_->RunDisp);
    ASSERT_TRUE(form_->RunSucceeded) << (ui_.Boxes().empty() ? "" : ui_.Boxes()[0].text);
    EXPECT_EQ(form_->ChemIdDispInp->Text(), "P-9");
    EXPECT_EQ(Stored("P-9,1").PRODVOL, 1000000);
}

TEST_F(DisposalFormTest, InputChecksRefuseZeroAndNegativeValues) {
    OpenOnOneRelease();
    Click(form_->PdmRunItem);
    form_->ProdVolDispInp->SetText("-9");
    form_->YrsUseDispInp->SetText("0");
    form_->Coc0DispInp->SetText("0");
    form_->Coc1DispInp->SetText("0");
    form_->Coc2DispInp->SetText("0");
    ui_.ClearShown();
    Click(form_->RunDisp);
    EXPECT_FALSE(form_->RunSucceeded);
    std::vector<std::string> texts;
    for (const auto& box : ui_.Boxes())
        texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Production volume must be greater than 0 before running this module.",
                         "Years of use must be greater than 0 before running this module.",
                         "You must input at least one COC before running this module."}));
    EXPECT_EQ(Stored("P-7,1").H2ODAYHI, 120);
}

TEST_F(DisposalFormTest, CategoryRunForTreatmentPlantsOverTheWholeYear) {
    OpenOnOneRelease();
    Click(form_->PdmRunItem);
    EXPECT_TRUE(forms::Visible(form_->Coc0DispInp));
    Type(form_->ProdVolDispInp, "1000000");
    Type(form_->YrsUseDispInp, "30");
    Type(form_->Coc0DispInp, "0");
    Type(form_->Coc1DispInp, "0");
    Type(form_->Coc2DispInp, "0.0001");
    Click(form_->RunDisp);
    ASSERT_TRUE(form_->RunSucceeded);
    // (0, 0, c) is compacted to (c, 0, 0); only the first result row shows.
    EXPECT_EQ(form_->Coc0DispInp->Text(), "1.00E-04");
    EXPECT_EQ(form_->Coc2DispInp->Text(), "0.00");
    EXPECT_TRUE(forms::Visible(form_->Field("CocDays0Disp")));
    EXPECT_FALSE(forms::Visible(form_->Field("CocDays1Disp")));
    // The two treatment plants of the category were run; with 365 days the percent is 100
    // times the high-end fraction and the days 365 times it.
    ASSERT_EQ(form_->PdmRun.Facilities.size(), 2u);
    const double fraction = form_->PdmRun.HighEndFractions[0];
    EXPECT_GT(fraction, 0);
    EXPECT_DOUBLE_EQ(form_->Results.PercentExceeded[0], PercentOfYear(fraction, 365));
    EXPECT_DOUBLE_EQ(form_->Results.DaysExceeded[0], DaysOfPercent(PercentOfYear(fraction, 365)));
    EXPECT_EQ(Stored("P-7,1").H2ODAYHI, 120);
    EXPECT_EQ(form_->ResultTabs->currentWidget(), form_->PdmDispPage);
    EXPECT_EQ(form_->FieldText("CocPer0Disp"), sys::Format("%.2f", PercentOfYear(fraction, 365)));

    // A second run with a level that is no longer asked does not keep the earlier result.
    Type(form_->Coc0DispInp, "0");
    Type(form_->Coc1DispInp, "0.0002");
    form_->PdmNoRunItem->SetChecked(true);
    Click(form_->RunDisp);
    ASSERT_TRUE(form_->RunSucceeded);
    EXPECT_EQ(form_->Results.DaysExceeded[0], 0);
    EXPECT_EQ(form_->Results.PercentExceeded[0], 0);
}

TEST_F(DisposalFormTest, OlderRunBehindItsHiddenButtonReadsTheBinaryTables) {
    OpenForOlderRun();
    EXPECT_FALSE(forms::Visible(form_->DispContinue));
    Type(form_->Coc0DispInp, "0.5");
    Type(form_->Coc1DispInp, "0");
    Type(form_->Coc2DispInp, "0");
    form_->DispContinueClick();
    ASSERT_TRUE(form_->RunSucceeded);
    const double days = form_->Results.DaysExceeded[0];
    EXPECT_GE(days, 0);
    EXPECT_LE(days, 365);
    // Handed over in single precision.
    EXPECT_FLOAT_EQ(float(form_->Results.PercentExceeded[0]), float(days / 365 * 100));
    EXPECT_EQ(form_->Results.DaysExceeded[1], 0);
    EXPECT_EQ(Stored("P-7,1").H2ODAYHI, 120);
}

// Each choice of the form is one group of radios, wherever the radios lie; the scenario shown
// with the results is set by the run, not pressed.
TEST_F(DisposalFormTest, EachChoiceIsOneGroupOfRadios) {
    OpenOnOneRelease();
    const std::vector<QRadioButton*> fromCode = ExpectExclusiveRadioGroups(
        form_.get(), {{{form_->PdmRunItem, form_->PdmNoRunItem}},
                      {{form_->HighEnd, form_->AveEnd}, [this] { Click(form_->PdmRunItem); }},
                      {{form_->HiEnd, form_->AveCase}}});
    EXPECT_EQ(fromCode, (std::vector<QRadioButton*>{form_->HiEnd, form_->AveCase}));
}

// "Average case scenario" pressed with the mouse is the scenario of the run, of the page and of
// the document; pressing "High-end scenario" again gives the high-end days.
TEST_F(DisposalFormTest, TheAverageCaseChosenWithTheMouseIsRunAndReported) {
    OpenOnOneRelease();
    Click(form_->PdmRunItem);
    Click(form_->AveEnd);
    EXPECT_TRUE(form_->AveEnd->Checked());
    EXPECT_FALSE(form_->HighEnd->Checked());
    EXPECT_TRUE(form_->PdmRunItem->Checked());
    Type(form_->ProdVolDispInp, "1000000");
    Type(form_->YrsUseDispInp, "30");
    Type(form_->Coc0DispInp, "0.0001");
    Click(form_->RunDisp);
    ASSERT_TRUE(form_->RunSucceeded);
    const double average = form_->PdmRun.AverageFractions[0];
    const double highEnd = form_->PdmRun.HighEndFractions[0];
    ASSERT_NE(sys::Format("%.2f", 365 * average), sys::Format("%.2f", 365 * highEnd))
        << "the two scenarios must show apart for the test to tell";
    EXPECT_DOUBLE_EQ(form_->Results.PercentExceeded[0], 100 * average);
    EXPECT_DOUBLE_EQ(form_->Results.DaysExceeded[0], 365 * average);
    EXPECT_EQ(form_->FieldText("CocPer0Disp"), sys::Format("%.2f", 100 * average));
    EXPECT_EQ(form_->FieldText("CocDays0Disp"), sys::Format("%.2f", 365 * average));
    EXPECT_TRUE(form_->AveCase->Checked());
    EXPECT_FALSE(form_->HiEnd->Checked());
    const std::string text = WpdToText(DataFolder + "P-71.dtd.wpd");
    EXPECT_NE(text.find("Average case scenario"), std::string::npos) << text;
    EXPECT_EQ(text.find("High-end scenario"), std::string::npos) << text;
    EXPECT_NE(text.find(sys::Format("%.2f", 365 * average)), std::string::npos) << text;

    form_->DispPages->setCurrentWidget(form_->DispInputsPage);
    Click(form_->HighEnd);
    EXPECT_FALSE(form_->AveEnd->Checked());
    Click(form_->RunDisp);
    ASSERT_TRUE(form_->RunSucceeded);
    EXPECT_DOUBLE_EQ(form_->Results.DaysExceeded[0], 365 * highEnd);
    EXPECT_TRUE(form_->HiEnd->Checked());
    EXPECT_FALSE(form_->AveCase->Checked());
    EXPECT_NE(WpdToText(DataFolder + "P-71.dtd.wpd").find("High-end scenario"), std::string::npos);
}

// A disposal output the data folder cannot take is told with the cause: the folder on a full
// disk, a folder that takes no files.
TEST_F(DisposalFormTest, AnOutputThatCannotBeWrittenNamesTheCause) {
    OpenOnOneRelease();
    Click(form_->PdmRunItem);
    Type(form_->ProdVolDispInp, "1000000");
    Type(form_->YrsUseDispInp, "30");
    Type(form_->Coc0DispInp, "0.0001");
    const std::string dataFolder = DataFolder;
    const auto expectTold = [&](const std::string& folder, const std::string& cause) {
        ui_.ClearShown();
        DataFolder = folder + "/";
        form_->DispPages->setCurrentWidget(form_->DispInputsPage);
        Click(form_->RunDisp);
        DataFolder = dataFolder;
        const std::string output = sys::NativePath(folder + "/P-71.dtd.wpd");
        ASSERT_EQ(ui_.Boxes().size(), 1u);
        EXPECT_EQ(ui_.Boxes()[0].caption, "Error");
        EXPECT_EQ(ui_.Boxes()[0].text,
                  "The disposal output " + output + " could not be written: " + cause + ".");
        EXPECT_FALSE(sys::FileExists(output));
    };
    test_support::ForEachUnwritableFolder(folder_.Path().string(), expectTold);
}

// The printout of a run with long numbers, printed with the results page's button to PDF and
// read back: no two texts overlap, no drawn frame runs through a text, all inside the frame.
TEST_F(DisposalFormTest, ThePrintoutOfLongNumbersKeepsItsTextsApartAndInsideTheFrame) {
    OpenOnOneRelease();
    Click(form_->PdmRunItem);
    Type(form_->ProdVolDispInp, "123456789012.345");
    Type(form_->YrsUseDispInp, "12345.6789");
    Type(form_->Coc0DispInp, "0.000123456789");
    Type(form_->Coc1DispInp, "1234567.891");
    Type(form_->Coc2DispInp, "98765.4321");
    for (forms::TRadioButton* scenario : {form_->HighEnd, form_->AveEnd}) {
        form_->DispPages->setCurrentWidget(form_->DispInputsPage);
        Click(scenario);
        Click(form_->RunDisp);
        ASSERT_TRUE(form_->RunSucceeded) << (ui_.Boxes().empty() ? "" : ui_.Boxes()[0].text);
        const std::filesystem::path pdf = folder_.File("disposal.pdf");
        std::filesystem::remove(pdf);
        ui_.AnswerNextPrintDialog(true);
        print::SetReportPdfTarget(pdf.string(), 300);
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        print::SetReportPdfTarget("");
        const std::vector<PdfWordBox> words = PdfWordBoxes(pdf);
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.front().text, "Disposal");
        for (const std::string& fault : LayoutFaults(pdf, PrintableFrame(folder_.Path(), 300)))
            ADD_FAILURE() << fault;
    }
}

// Whenever the inputs page is shown the cursor is in the chemical id.
TEST_F(DisposalFormTest, TheInputsPageShowsWithTheCursorInTheChemicalId) {
    OpenOnOneRelease();
    EXPECT_EQ(form_->focusWidget(), form_->ChemIdDispInp1);
    Type(form_->ProdVolDispInp, "1000000");
    Type(form_->YrsUseDispInp, "30");
    Click(form_->RunDisp);
    ASSERT_TRUE(form_->RunSucceeded);
    ASSERT_EQ(form_->DispPages->currentWidget(), form_->DisposalResPage);
    form_->Button2->setFocus();
    QTabBar* tabs = form_->DispPages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(form_->DispPages->currentWidget(), form_->DispInputsPage);
    EXPECT_EQ(form_->focusWidget(), form_->ChemIdDispInp1);
}

// The exposure duration is asked of adults only: another chemical typed in brings its own age
// group, so a child case followed by an adult chemical asks for, and shows, years of use.
TEST_F(DisposalFormTest, TheFieldsShownFollowTheChemicalTyped) {
    for (const auto& [key, popNum] : {std::pair{"P-7,1", "2"}, std::pair{"P-9,1", "0"}})
        Add("nyr01.dbf", {{"PMN_ID", key},
                          {"WWT_LOW", "90"},
                          {"BW", "70"},
                          {"CANCERAT", "78"},
                          {"DRINK", "2"},
                          {"DRINKCHRON", "2"},
                          {"POP_NUM", popNum}});
    ASSERT_NO_FATAL_FAILURE(OpenActiveOnChemical("P-7"));
    EXPECT_FALSE(forms::Visible(form_->YrsUseDispInp));
    EXPECT_EQ(HealthFlags, "001");

    TypeByHand(form_->ChemIdDispInp1, "P-9", form_->ProdVolDispInp);
    EXPECT_TRUE(forms::Visible(form_->YrsUseDispInp));
    EXPECT_TRUE(forms::Visible(form_->Label162));
    EXPECT_EQ(HealthFlags, "111");
    TypeByHand(form_->ProdVolDispInp, "1000000", form_->YrsUseDispInp);
    TypeByHand(form_->YrsUseDispInp, "30", form_->ProdVolDispInp);
    ui_.ClearShown();
    Click(form_->RunDisp);
    ASSERT_TRUE(form_->RunSucceeded) << (ui_.Boxes().empty() ? "" : ui_.Boxes()[0].text);
    EXPECT_GT(std::strtod(form_->FieldText("DwLadd50Disp").c_str(), nullptr), 0);
    EXPECT_EQ(Stored("P-9,1").YEARS_USE, 30);

    // Back to the child: no years asked, and only the acute doses are assessed.
    form_->DispPages->setCurrentWidget(form_->DispInputsPage);
    TypeByHand(form_->ChemIdDispInp1, "P-7", form_->ProdVolDispInp);
    EXPECT_FALSE(forms::Visible(form_->YrsUseDispInp));
    TypeByHand(form_->ProdVolDispInp, "1000000", form_->Coc0DispInp);
    Click(form_->RunDisp);
    ASSERT_TRUE(form_->RunSucceeded) << (ui_.Boxes().empty() ? "" : ui_.Boxes()[0].text);
    EXPECT_EQ(form_->FieldText("DwLadd50Disp"), DisplayValue(NotApplicable));
    EXPECT_GT(std::strtod(form_->FieldText("DwAdr50Disp").c_str(), nullptr), 0);
}

// The age group chosen on the main page goes to the chemical the form opens with (the main page
// stored it into release 1 with its factors); another chemical typed into the chemical id is run
// with its own stored age group. The inputs page shows the group the run will assess as soon as
// the chemical is typed, before anything runs, and the results show the same group.
TEST_F(DisposalFormTest, TheInputsShowTheExposedPopulationTheRunWillAssess) {
    AddRelease("P-7,1", "120", "2");
    AddRelease("P-9,1", "120", "0");
    AddRelease("P-11,1", "120", "3");
    OpenTables();
    SelectedChemId = "P-7";
    CurrentPmn.CaseNum = "P-7";
    MainChoices.exposedPopNum = 2;  // "Child (age 6-10)" checked on the main page
    Open();
    MainChoices.exposedPopNum = -1;
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    EXPECT_EQ(form_->FieldText("ExpPopDispInp"), "Child (age 6-10)");
    const struct {
        const char* chemical;
        const char* population;
    } cases[] = {{"P-9", "Adult"}, {"P-11", "Small Child (age 3-5)"}, {"P-7", "Child (age 6-10)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chemical);
        form_->DispPages->setCurrentWidget(form_->DispInputsPage);
        QTest::mouseClick(form_->ChemIdDispInp1, Qt::LeftButton);
        form_->ChemIdDispInp1->selectAll();
        QTest::keyClicks(form_->ChemIdDispInp1, c.chemical);
        ASSERT_TRUE(form_->ChemIdDispInp1->hasFocus()) << "the field is not left";
        EXPECT_EQ(form_->FieldText("ExpPopDispInp"), c.population);
        TypeByHand(form_->ProdVolDispInp, "1000000", form_->YrsUseDispInp);
        if (forms::Visible(form_->YrsUseDispInp))
            TypeByHand(form_->YrsUseDispInp, "30", form_->ProdVolDispInp);
        ui_.ClearShown();
        Click(form_->RunDisp);
        ASSERT_TRUE(form_->RunSucceeded) << (ui_.Boxes().empty() ? "" : ui_.Boxes()[0].text);
        EXPECT_EQ(form_->FieldText("ExpPopDisp"), c.population);
    }
}

// The older run hands each level's days over through flush.inp in the working folder, as
// "%f %f" of days and percent; the results are what is read back.
TEST_F(DisposalFormTest, TheOlderRunHandsEachLevelOverThroughItsFile) {
    OpenForOlderRun();
    Type(form_->Coc0DispInp, "0.5");
    Type(form_->Coc1DispInp, "0.05");
    form_->DispContinueClick();
    ASSERT_TRUE(form_->RunSucceeded);
    EXPECT_TRUE(ui_.Boxes().empty() || ui_.Boxes().back().caption != "Error");
    // The file holds the last level's pair, as the older run wrote it.
    const std::optional<std::string> text = sys::ReadWholeFile(folder_.File("flush.inp"));
    ASSERT_TRUE(text);
    const auto axis = ReadPdmDatTable(folder_.File("pdm/pdmconc.dat"));
    const auto high = ReadPdmDatTable(folder_.File("pdm/pdm4954.dat"));
    const double release = form_->Results.PostTreatRelease;
    for (size_t i = 0; i < 2; ++i) {
        const float days =
            float(*DisposalTableDays(*axis, *high, i == 0 ? 0.5 : 0.05, release, true));
        const std::string pair =
            sys::Format("%f %f\n", double(days), double(days / 365.0f * 100.0f));
        EXPECT_EQ(form_->FieldText("CocDays" + std::to_string(i) + "Disp"),
                  sys::Format("%.2f", std::strtod(pair.c_str(), nullptr)));
        EXPECT_DOUBLE_EQ(form_->Results.DaysExceeded[i],
                         double(std::strtof(pair.c_str(), nullptr)));
        if (i == 1) {
            EXPECT_EQ(*text, pair);
        }
    }
    EXPECT_GT(form_->Results.DaysExceeded[1], form_->Results.DaysExceeded[0]);

    // A hand-over that cannot be made is an error, and the level has no result.
    sys::DeleteFile(folder_.File("flush.inp"));
    std::filesystem::create_directories(folder_.File("flush.inp/inside"));
    ui_.ClearShown();
    form_->DispContinueClick();
    std::vector<std::string> errors;
    for (const auto& box : ui_.Boxes())
        if (box.caption == "Error")
            errors.push_back(box.text);
    EXPECT_EQ(errors, (std::vector<std::string>(2, "The file flush.inp could not be read.")));
    EXPECT_EQ(form_->FieldText("CocDays0Disp"), "N/A");
}

TEST(FlushResults, ParsedAsTheOlderRunReadsIt) {
    const struct {
        const char* text;
        bool read;
        double days, percent;
    } cases[] = {
        {"12.500000 3.424658\n", true, 12.5, 3.424658},
        {"12.5 3.4\r\n", true, 12.5, 3.4},
        {"1 2\n3 4\n5 6\n7 8\n", true, 5, 6},  // up to three pairs, the last one read
        {"1 2\n3\n", true, 1, 2},
        {"", false, 0, 0},
        {"days\n", false, 0, 0},
        {"nan 1\n", false, 0, 0},
        {"7", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<FlushResults> parsed = ParseFlushResults(c.text);
        ASSERT_EQ(parsed.has_value(), c.read);
        if (c.read) {
            EXPECT_DOUBLE_EQ(parsed->days, double(float(c.days)));
            EXPECT_DOUBLE_EQ(parsed->percent, double(float(c.percent)));
        }
    }
}

TEST(FlushResults, WrittenAndReadBackOrMissing) {
    fixture::TempFolder folder;
    const std::string path = folder.File("flush.inp");
    EXPECT_EQ(ReadFlushResults(path).state, FlushReadState::Missing);
    ASSERT_TRUE(WriteFlushResults(path, 365.0 * 443 / 887));
    EXPECT_EQ(sys::ReadWholeFile(path), std::optional<std::string>("182.294250 49.943630\n"));
    const FlushRead read = ReadFlushResults(path);
    EXPECT_EQ(read.state, FlushReadState::Read);
    EXPECT_FLOAT_EQ(float(read.results.days), 182.29425f);
    ASSERT_TRUE(WriteFlushResults(path, 365));
    EXPECT_EQ(sys::ReadWholeFile(path), std::optional<std::string>("365.000000 100.000000\n"));
}

TEST_F(DisposalFormTest, FullRemovalStoresTheReleaseItselfAsPreTreatment) {
    Add("nyr01.dbf", {{"PMN_ID", "P-8,1"},
                      {"WWT_LOW", "100"},
                      {"BW", "70"},
                      {"CANCERAT", "78"},
                      {"YEARS_USE", "30"}});
    OpenOnChemical("P-8");
    Type(form_->ProdVolDispInp, "1000000");
    Click(form_->RunDisp);
    ASSERT_TRUE(form_->RunSucceeded);
    const pmn_record stored = Stored("P-8,1");
    EXPECT_EQ(stored.PostTreat, 0);
    EXPECT_DOUBLE_EQ(stored.DispPreTreat, DisposalPreTreatRelease(1000000));
}

}  // namespace

namespace {

// Down-the-drain runs with the concentrations of concern typed on its form, while release 1 of
// the chemical, a river release, keeps its own 1 and 10 ug/L that its days exceeded are counted
// against: no store of the form and no later store of the record writes the run's over them.
// The row is read with dbfread.
TEST_F(DisposalFormTest, ARunKeepsReleaseOnesOwnConcentrationsOfConcern) {
    Add("nyr01.dbf", {{"PMN_ID", "P-7,1"},
                      {"RELEASES", "X000"},
                      {"H2O_HI", "5"},
                      {"H2ODAYLO", "250"},
                      {"H2ODAYHI", "250"},
                      {"COC0", "1"},
                      {"COC1", "10"},
                      {"WWT_LOW", "90"},
                      {"BW", "70"},
                      {"CANCERAT", "78"},
                      {"BCF", "50"},
                      {"POP_NUM", "0"}});
    ASSERT_NO_FATAL_FAILURE(OpenActiveOnChemical("P-7"));
    EXPECT_EQ(form_->Coc0DispInp->Text(), "1.00");
    EXPECT_EQ(form_->Coc1DispInp->Text(), "10.00");
    Click(form_->PdmRunItem);
    TypeByHand(form_->ProdVolDispInp, "1000000", form_->YrsUseDispInp);
    TypeByHand(form_->YrsUseDispInp, "30", form_->Coc0DispInp);
    TypeByHand(form_->Coc0DispInp, "0.0001", form_->Coc1DispInp);
    TypeByHand(form_->Coc1DispInp, "0.001", form_->Coc2DispInp);
    Click(form_->RunDisp);
    ASSERT_TRUE(form_->RunSucceeded) << ui_.Boxes().front().text;
    // The run's own levels: both result rows are shown, and the report record holds them.
    EXPECT_TRUE(forms::Visible(form_->Field("CocDays1Disp")));
    EXPECT_DOUBLE_EQ(CurrentPmn.COC0, 1e-4);
    EXPECT_DOUBLE_EQ(CurrentPmn.COC1, 1e-3);
    const std::string table = Tables().PmnTable.NativeFileName();
    QJsonObject row = test_support::DbfreadRow(table, "P-7,1");
    EXPECT_DOUBLE_EQ(row.value("COC0").toDouble(), 1);
    EXPECT_DOUBLE_EQ(row.value("COC1").toDouble(), 10);
    EXPECT_DOUBLE_EQ(row.value("PRODVOL").toDouble(), 1000000) << "the form's own input is kept";

    form_->close();
    SaveScenarioRecord();  // a later store of the record by another form
    row = test_support::DbfreadRow(table, "P-7,1");
    EXPECT_DOUBLE_EQ(row.value("COC0").toDouble(), 1);
    EXPECT_DOUBLE_EQ(row.value("COC1").toDouble(), 10);
}

// Down-the-drain assesses adults for every dose kind and children for acute doses only, while each
// release 1 keeps the dose kinds the person chose for it on the release form: neither the stores
// of this form nor a later store of the record write the run's kinds into the row. Rows are read
// with dbfread.
TEST_F(DisposalFormTest, ARunKeepsReleaseOnesOwnDoseKinds) {
    for (const auto& [key, popNum, health] :
         {std::tuple{"P-7,1", "2", "110"}, std::tuple{"P-9,1", "0", "001"}})
        Add("nyr01.dbf", {{"PMN_ID", key},
                          {"RELEASES", "X000"},
                          {"H2O_HI", "5"},
                          {"H2ODAYLO", "250"},
                          {"H2ODAYHI", "250"},
                          {"WWT_LOW", "90"},
                          {"BW", "70"},
                          {"CANCERAT", "78"},
                          {"DRINK", "2"},
                          {"DRINKCHRON", "2"},
                          {"POP_NUM", popNum},
                          {"HEALTH", health}});
    ASSERT_NO_FATAL_FAILURE(OpenActiveOnChemical("P-7"));
    const std::string table = Tables().PmnTable.NativeFileName();
    auto storedHealth = [&](const char* key) {
        return test_support::DbfreadRow(table, key).value("HEALTH").toString().toStdString();
    };
    EXPECT_EQ(HealthFlags, "001") << "a child is assessed for acute doses";
    EXPECT_EQ(storedHealth("P-7,1"), "110");

    TypeByHand(form_->ChemIdDispInp1, "P-9", form_->ProdVolDispInp);
    EXPECT_EQ(HealthFlags, "111") << "an adult is assessed for every dose kind";
    TypeByHand(form_->ProdVolDispInp, "1000000", form_->YrsUseDispInp);
    TypeByHand(form_->YrsUseDispInp, "30", form_->ProdVolDispInp);
    Click(form_->RunDisp);
    ASSERT_TRUE(form_->RunSucceeded) << (ui_.Boxes().empty() ? "" : ui_.Boxes()[0].text);
    EXPECT_EQ(storedHealth("P-9,1"), "001");
    EXPECT_EQ(storedHealth("P-7,1"), "110");

    form_->close();
    EXPECT_EQ(HealthFlags, "001") << "the record leaves the form with its own dose kinds";
    SaveScenarioRecord();  // a later store of the record by another form
    EXPECT_EQ(storedHealth("P-9,1"), "001");
}

// Down-the-drain runs with the exposure factors of the age group it assesses, but release 1
// keeps the factors typed for it on the release form (an adult's 65 kg, a child's 28 kg, and
// the intakes): neither the run's stores nor a later store of the record write the run's
// factors into the row. Rows are read with dbfread.
TEST_F(DisposalFormTest, ARunKeepsReleaseOnesOwnExposureFactors) {
    struct Case {
        const char* key;
        const char* popNum;
        const char* bw;
    };
    const Case cases[] = {{"P-7,1", "0", "65"}, {"P-9,1", "2", "28"}};
    for (const Case& c : cases)
        Add("nyr01.dbf", {{"PMN_ID", c.key},
                          {"RELEASES", "X000"},
                          {"H2O_HI", "5"},
                          {"H2ODAYLO", "250"},
                          {"H2ODAYHI", "250"},
                          {"WWT_LOW", "90"},
                          {"BW", c.bw},
                          {"CANCERAT", "78"},
                          {"DRINK", "1.5"},
                          {"DRINKCHRON", "1.25"},
                          {"FISH", "11"},
                          {"INHALE", "0.75"},
                          {"POP_NUM", c.popNum}});
    OpenTables();
    const std::string table = Tables().PmnTable.NativeFileName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SelectedChemId = std::string(c.key).substr(0, 3);
        CurrentPmn.CaseNum = SelectedChemId;
        Open();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        Click(form_->PdmNoRunItem);
        TypeByHand(form_->ProdVolDispInp, "10000", form_->Coc0DispInp);
        if (std::string(c.popNum) == "0")
            TypeByHand(form_->YrsUseDispInp, "30", form_->ProdVolDispInp);
        Click(form_->RunDisp);
        ASSERT_TRUE(form_->RunSucceeded) << (ui_.Boxes().empty() ? "" : ui_.Boxes()[0].text);
        form_->close();
        SaveScenarioRecord();  // a later store of the record by another form
        const QJsonObject row = test_support::DbfreadRow(table, c.key);
        EXPECT_EQ(row.value("BW").toDouble(), std::stod(c.bw));
        EXPECT_EQ(row.value("DRINK").toDouble(), 1.5);
        EXPECT_EQ(row.value("DRINKCHRON").toDouble(), 1.25);
        EXPECT_EQ(row.value("FISH").toDouble(), 11);
        EXPECT_EQ(row.value("INHALE").toDouble(), 0.75);
        EXPECT_EQ(row.value("POP_NUM").toDouble(), std::stod(c.popNum));
        EXPECT_EQ(row.value("PRODVOL").toDouble(), 10000) << "the form's own input is kept";
    }
}

}  // namespace
