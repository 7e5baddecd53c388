// The dilution pages saved in Word format, through their save buttons, on a copy of the program
// folder: each save hands on the document of its own page.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dilution/pdm_results.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/wordproc/document.h"
#include "platform/wordproc/processor.h"
#include "results/report_parts.h"
#include "results/scr_res_form.h"
#include "results/word_report_install.h"
#include "scenario/globals.h"
#include "scenario/number_text.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_reset.h"
#include "scenario/scenario_table.h"
#include "shell/scr_main.h"
#include "shell/startup.h"
#include "tests/shell/forms/program_folder.h"
#include "tests/support/pdm_result_rows.h"

namespace {

// Starts the program as a session on a copied program folder, with a scripted UI that answers the
// save dialogs and records each message box instead of showing it.
class WordDilutionPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The .doc templates go into the folder copy before startup runs, and startup must report
        // success before any test can proceed.
        CopyReportTemplates(program.path(), {".doc"});
        ASSERT_TRUE(RunStartupWork());
        // A fresh scenario record is saved before the main page and the results form are created
        // below. It has a release key, a release activity and one concentration of concern above
        // 0.
        ResetScenarioRecord();
        SplitReleaseKey("P-17-0042,1");
        CurrentPmn.RELEASE = "Rinsing";
        CurrentPmn.COC0 = 10;
        SaveScenarioRecord();
        mainPage = std::make_unique<TScrMain>();
        mainPage->NoWord->setVisible(false);  // Word is the report format
        // The writers are installed once the main page exists with the Word choice made, and
        // before the results form that uses them is built.
        InstallWordReportWriters();
        form = std::make_unique<TScrResForm>();
        // Page mode is on, and both row counts start at 1, so each test sets only the count it
        // needs.
        PdmPagesActive = 1;
        PdmSiteResultRows = PdmSicResultRows = 1;
    }
    void TearDown() override {
        // Teardown runs in reverse order: the results form goes before the writers are cleared,
        // and the main page after. The shared word processor is then quit so no document stays
        // open into the next test.
        form.reset();
        WordWriters() = WordReportWriters{};
        mainPage.reset();
        wordproc::Processor::Shared().Quit();
        // The page flag and the row counts are globals, so they go back to the page-off, one-row
        // state for later tests.
        PdmPagesActive = 0;
        PdmSiteResultRows = PdmSicResultRows = 1;
    }

    static wordproc::Document Saved(const std::string& path) {
        // A missing file fails the test with its path. Parsing an empty text still yields a
        // document, so the bookmark checks that follow report failures instead of stopping.
        const std::optional<std::string> bytes = sys::ReadWholeFile(path);
        EXPECT_TRUE(bytes) << path;
        return wordproc::Document::Parse(bytes.value_or(""));
    }

    ProgramFolderCopy program;
    forms::ScriptedUi ui;
    std::unique_ptr<TScrMain> mainPage;
    std::unique_ptr<TScrResForm> form;
};

TEST_F(WordDilutionPageTest, EachPageSavesItsOwnDocument) {
    // Two site rows are filled. The last value of each row is its days, so row 2's 8 is what
    // NumDays2 must show.
    FillPdmResultRow(form->PdmSiteResultsList, 1, 10, 12, 44);
    FillPdmResultRow(form->PdmSiteResultsList, 2, 100, 3, 8);
    PdmSiteResultRows = 3;  // the next free row
    const std::string siteFile = program / "results/site-report.doc";
    // The save button's file dialog is answered with this path, so the part is written inside the
    // folder copy.
    ui.AnswerNextDialog(siteFile);
    form->SavePdmSiteClick();

    // The category row carries an analysis label padded with trailing spaces.
    FillPdmResultRow(form->PdmSicResultsList, 1, 5, 30, 110, "High    ");
    PdmSicResultRows = 1;
    const std::string sicFile = program / "results/category-report.doc";
    ui.AnswerNextDialog(sicFile);
    form->SavePdmSicClick();

    // Each save shows one box naming the file it wrote, in the order of the saves.
    const auto boxes = ui.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find(siteFile), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[1].text.find(sicFile), std::string::npos) << boxes[1].text;

    const wordproc::Document site = Saved(siteFile);
    EXPECT_EQ(site.BookmarkText("COC1").value_or("<none>"), "10.00");
    EXPECT_EQ(site.BookmarkText("COC2").value_or("<none>"), "100.00");
    EXPECT_EQ(site.BookmarkText("NumDays2").value_or("<none>"), "8");
    // The site table ends after its two filled rows, and the category table below ends after its
    // one.
    EXPECT_FALSE(site.HasBookmark("COC3"));
    const wordproc::Document sic = Saved(sicFile);
    EXPECT_EQ(sic.BookmarkText("COC1").value_or("<none>"), "5.00");
    EXPECT_EQ(sic.BookmarkText("NumDays1").value_or("<none>"), "110");
    // The padding of the label is not kept in the bookmark.
    EXPECT_EQ(sic.BookmarkText("Anal1").value_or("<none>"), "High");
    EXPECT_FALSE(sic.HasBookmark("COC2"));
}

}  // namespace
