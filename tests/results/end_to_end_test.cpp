// One request from start to report through the real forms: a chemical created on the
// properties screen, a river release entered on the release form, and the results run.
#include <gtest/gtest.h>
#include <QTest>

#include <filesystem>
#include <string>

#include "chemistry/pchem_fate.h"
#include "documents/dilution_rows.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/wordproc/processor.h"
#include "releases/results_handoff.h"
#include "releases/scr_level_form.h"
#include "results/report_parts.h"
#include "results/scr_res_form.h"
#include "results/word_report_install.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "shell/intro.h"
#include "shell/scr_main.h"
#include "tests/shell/forms/program_folder.h"
#include "tests/support/type_and_leave.h"

namespace {

// Fixture for whole-program runs: a fresh program folder copy, startup through the intro screen,
// the results form opener hooked in, and a scripted UI that records boxes and answers modal forms.
class EndToEndTest : public ::testing::Test {
  protected:
    // The empty scenario table by default; DemoCaseTest passes the shipped table with its
    // demonstration case instead.
    explicit EndToEndTest(ProgramFolderCopy::Scenario scenario = ProgramFolderCopy::Scenario::Empty)
        : program(true, scenario) {}

    void SetUp() override {
        // Both report templates are copied so that either report format can write its final report
        // into the data folder.
        CopyReportTemplates(program.path(), {".wpd", ".doc"});
        intro.FormActivate();
        // Startup has to finish before any form is built; a failed ASSERT here stops the test
        // before its body runs.
        ASSERT_TRUE(intro.StartupDone());
        // With this opener set, "Continue" on the exposure factors page shows a TScrResForm;
        // TearDown sets it back to nullptr so no later test inherits it.
        SetResultsFormOpener(OpenScrResForm);
        // Boxes shown during startup are dropped so the checks below only see the run's own boxes.
        ui.ClearShown();
    }
    void TearDown() override {
        SetResultsFormOpener(nullptr);
        // Drops the Word writers that InstallWordReportWriters put in and quits the shared word
        // processor, so the next test starts with neither.
        WordWriters() = WordReportWriters{};
        wordproc::Processor::Shared().Quit();
    }

    void Type(forms::TEdit* edit, const std::string& text) {
        test_support::TypeAndLeave(edit, text);
    }

    ProgramFolderCopy program;
    forms::ScriptedUi ui;
    TIntro intro;
};

TEST_F(EndToEndTest, ARiverReleaseFromThePropertiesScreenToTheFinalReport) {
    {
        TPchemFate screen;
        screen.FormActivate();
        // The ID is typed and then its exit handler is called, so it is taken as it would be when
        // the person leaves the field.
        screen.ChemId->TypeText("E2E-01");
        screen.ChemId->OnExit();
        screen.ChemName->SetText("Test chemical");
        screen.Bcf->SetText("50");
        screen.Mw->SetText("100");
        screen.SurfaceWater->SetChecked(true);
        screen.Pdm->SetChecked(true);
        // Closing the screen with this button selects the chemical; mrOk and SelectedChemId are
        // checked before the release form is built on it.
        QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
        ASSERT_EQ(screen.ModalResult(), forms::mrOk);
    }
    ASSERT_EQ(SelectedChemId, "E2E-01");
    TScrMain mainPage;
    // The WordPerfect report format, as the main page shows it.
    mainPage.NoWord->setVisible(true);
    mainPage.NoWp->setVisible(false);
    TScrLevelForm releases;
    releases.show();
    releases.FormShow();
    releases.FormActivate();
    releases.SurfWaterCheck->SetChecked(true);
    releases.FacilityRadio->SetChecked(true);
    Type(releases.FacilityRel, "2");
    Type(releases.SurfDays, "250");
    Type(releases.NpdesGri, "NY0020371");
    Type(releases.Coc0, "5");
    // Continue only reaches the exposure factors page when the release passed its checks, so this
    // assert also shows that the release was accepted.
    QTest::mouseClick(releases.GenRelInfoContinue, Qt::LeftButton);
    ASSERT_EQ(releases.ScreenPages->currentWidget(), releases.ExpFactorsPage);

    bool seen = false;
    // Any other modal form is cancelled. The results form must list release "E2E-01,1" on both
    // pages and show the typed NPDES, the release (2 as "2.00") and the concentration of concern
    // (5 as "5.00").
    ui.OnNextModal([&](forms::Form& shown) {
        auto* results = dynamic_cast<TScrResForm*>(&shown);
        if (!results)
            return int(forms::mrCancel);
        seen = true;
        EXPECT_EQ(results->ChemListSite->Cells(0, 1), "E2E-01,1");
        EXPECT_EQ(results->ChemListPdmSite->Cells(0, 1), "E2E-01,1");
        EXPECT_EQ(results->FieldText("NpdesSite"), "NY0020371");
        EXPECT_EQ(results->FieldText("PreTreatSite"), "2.00");
        EXPECT_EQ(results->FieldText("Coc0PdmSite"), "5.00");
        return int(forms::mrOk);
    });
    // Runs the results; seen is true only if the handler above met the results form.
    QTest::mouseClick(releases.ExpFactorContinue, Qt::LeftButton);
    EXPECT_TRUE(seen);

    const std::vector<DilutionRow> rows =
        ReadDilutionRowFile(DilutionRowFileName, DilutionRowKind::Site);
    // The site dilution file has 21 rows; only the first carries the typed concentration of
    // concern and the 250 release days, and the next row holds NoDilutionResult.
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_DOUBLE_EQ(rows[0].coc, 5);
    EXPECT_EQ(rows[0].releaseDays, 250);
    EXPECT_EQ(rows[1].coc, NoDilutionResult);
    const std::string report = sys::NativePath(DataFolder + "E2E-01.wpd");
    EXPECT_TRUE(sys::FileExists(report));
    ASSERT_FALSE(ui.Boxes().empty());
    // The last box shown names the full native path of the report.
    EXPECT_EQ(ui.Boxes().back().text, "Final report stored as " + report);

    // The same request with Word as the report format.
    mainPage.NoWord->setVisible(false);
    // The swapped visibility pair picks Word, and the writers installed next let the same run
    // write a .doc.
    mainPage.NoWp->setVisible(true);
    InstallWordReportWriters();
    ui.ClearShown();
    // Reruns the same stored release, now in the Word format.
    QTest::mouseClick(releases.ExpFactorContinue, Qt::LeftButton);
    releases.hide();
    const std::string word = sys::NativePath(DataFolder + "E2E-01.doc");
    EXPECT_TRUE(sys::FileExists(word));
    ASSERT_FALSE(ui.Boxes().empty());
    EXPECT_EQ(ui.Boxes().back().text, "Final report stored as " + word);
}

// The shipped scenario table with its demonstration case.
class DemoCaseTest : public EndToEndTest {
  protected:
    DemoCaseTest() : EndToEndTest(ProgramFolderCopy::Scenario::Shipped) {}
};

// A factor the assessor typed on the exposure factors page stays through the results run and the
// next opening of the release form, in every release row, on the page and in the doses of the
// next run, until the assessor changes it or chooses another age group.
TEST_F(DemoCaseTest, ATypedBodyWeightStaysWhenTheReleaseFormOpensAgain) {
    const std::string chem = "DEMO-0001";
    {
        TPchemFate screen;
        screen.FormActivate();
        // The shipped table puts the properties screen on the demonstration chemical without
        // anything typed.
        ASSERT_EQ(screen.ChemId->Text(), chem);
        QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
        ASSERT_EQ(screen.ModalResult(), forms::mrOk);
    }
    TScrMain mainPage;
    mainPage.NoWord->setVisible(true);
    mainPage.NoWp->setVisible(false);
    TScrLevelForm releases;
    // Loads release rows 1 to 3 in turn and collects their body weights; each load replaces
    // CurrentPmn.
    auto bodyWeights = [&] {
        std::vector<double> weights;
        for (int n = 1; n <= 3; ++n) {
            LoadScenarioRecord(chem + "," + std::to_string(n));
            weights.push_back(CurrentPmn.BW);
        }
        return weights;
    };
    const std::vector<double> typed = {70, 70, 70};
    ASSERT_EQ(bodyWeights(), (std::vector<double>{80, 80, 80})) << "the adult's table value";

    // Runs while SeasImageClick shows the release form modally: Continue, 70 typed over the
    // table's 80, the results run, then Escape.
    ui.OnNextModal([&](forms::Form&) {
        QTest::mouseClick(releases.GenRelInfoContinue, Qt::LeftButton);
        EXPECT_EQ(releases.ScreenPages->currentWidget(), releases.ExpFactorsPage);
        EXPECT_EQ(releases.BwExp->Text(), "80.00");
        Type(releases.BwExp, "70");
        QTest::mouseClick(releases.ExpFactorContinue, Qt::LeftButton);
        // Back from the results, the form is closed with Escape.
        QTest::keyClick(&releases, Qt::Key_Escape);
        return int(forms::mrCancel);
    });
    mainPage.SeasImageClick();
    // Once the form closes, all three rows store 70, not only the release that was shown.
    EXPECT_EQ(bodyWeights(), typed);

    // "General Population ..." again: the page, the rows and the next run keep 70.
    bool ran = false;
    ui.OnNextModal([&](forms::Form&) {
        EXPECT_EQ(bodyWeights(), typed) << "opening the form stores nothing else";
        QTest::mouseClick(releases.GenRelInfoContinue, Qt::LeftButton);
        EXPECT_EQ(releases.ScreenPages->currentWidget(), releases.ExpFactorsPage);
        EXPECT_EQ(releases.BwExp->Text(), "70.00");
        // Registered before the click below so that this handler, not the outer one, answers the
        // results form.
        ui.OnNextModal([&](forms::Form& shown) {
            auto* results = dynamic_cast<TScrResForm*>(&shown);
            if (!results)
                return int(forms::mrCancel);
            ran = true;
            EXPECT_EQ(results->FieldText("BwLaddLand"), "70.00");
            EXPECT_EQ(results->FieldText("BwLaddFug"), "70.00");
            EXPECT_EQ(results->FieldText("BwLaddSite"), "70.00");
            // The stack dose over 70 kg: LADD = LADC x 24 h x IR / BW, to the shown digits.
            const double ladc = std::stod(results->FieldText("ResLadcStk"));
            const double rate = std::stod(results->FieldText("IrLaddFug"));
            const double ladd = std::stod(results->FieldText("ResLaddStk"));
            EXPECT_GT(ladc, 0);
            // The tolerance is 1 % of the LADD because the shown fields are rounded. Example: LADC
            // 0.001, IR 1 gives 0.001 x 24 x 1 / 70 = 3.43e-4.
            EXPECT_NEAR(ladd, ladc * 24 * rate / 70, 0.01 * ladd);
            return int(forms::mrOk);
        });
        QTest::mouseClick(releases.ExpFactorContinue, Qt::LeftButton);
        QTest::keyClick(&releases, Qt::Key_Escape);
        return int(forms::mrCancel);
    });
    mainPage.SeasImageClick();
    // ran is true only if the nested handler met the results form.
    EXPECT_TRUE(ran);
    EXPECT_EQ(bodyWeights(), typed);
}

}  // namespace
