// The hand-off to the results: the report probe leaves an existing report as it is, a report that
// cannot be written stops it with a note, and the results form is opened through its hook.
#include <gtest/gtest.h>
#include <QTest>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "chemistry/pchem_fate.h"
#include "dilution/pdm_results.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "releases/results_handoff.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "shell/scr_main.h"
#include "tests/releases/release_form_fixture.h"
#include "tests/support/mounts.h"
#include "tests/support/read_only_file.h"
#include "tests/support/type_and_leave.h"

namespace {

// Release 1 to water and release 2 a stack release of 1 kg/site/day on 300 days without air
// concentrations, at the stack removal given, with the properties the properties screen asks for.
void WriteWaterAndStackReleases(double stackRemoval) {
    WriteRelease(1, "X000", 5, 250);
    WriteRelease(2, "00XX", 0, 0);
    for (int n : {1, 2}) {
        LoadScenarioRecord(std::string(kChem) + "," + std::to_string(n));
        CurrentPmn.INCIN_LO = stackRemoval;
        CurrentPmn.BCF = 50;
        CurrentPmn.MW = 150;
        CurrentPmn.VP = 0.001;
        CurrentPmn.WSOLUBLE = 100;
        CurrentPmn.KOW = 3;
        CurrentPmn.AEROSOL = 1;
        CurrentPmn.NOAIR = false;
        if (n == 2) {
            CurrentPmn.INCINREL = 1;
            CurrentPmn.INCINDAYS = 300;
        }
        SaveScenarioRecord();
    }
}

class HandoffTest : public ReleaseFormTest {
  protected:
    void SetUp() override {
        ReleaseFormTest::SetUp();
        SetResultsFormOpener([this] { ++opened; });
        Open();
        Click(form->GenRelInfoContinue);
        ASSERT_EQ(form->ScreenPages->currentWidget(), form->ExpFactorsPage);
        ui.ClearShown();
        report = DataFolder + kChem + ".wpd";
    }
    void TearDown() override {
        SetResultsFormOpener(nullptr);
        ReleaseFormTest::TearDown();
    }
    int opened = 0;
    std::string report;
};

TEST_F(HandoffTest, OpensTheResultsAfterCollectingTheFactors) {
    PdmPagesActive = 1;
    Type(form->BwExp, "64");
    Click(form->ExpFactorContinue);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(PdmPagesActive, 0);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_FALSE(sys::FileExists(report)) << "the probe leaves no file behind";
    ASSERT_TRUE(LoadRow(std::string(kChem) + ",1"));
    EXPECT_EQ(CurrentPmn.BW, 64);
    // Leaving the page afterwards does not collect again.
    EXPECT_EQ(SkipFactorCollectOnExit, 1);
}

TEST_F(HandoffTest, AnExistingReportIsLeftAsItIs) {
    ASSERT_TRUE(sys::WriteWholeFile(report, "the final report of an earlier run"));
    Click(form->ExpFactorContinue);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(FileText(report), "the final report of an earlier run");
}

// A report that cannot be written stops the hand-off with a note that names the report and the
// cause the disk shows, never a file "in use" that does not exist: a data folder that takes no
// new files or lies on a read-only disk, a folder that holds the report's name, a missing folder.
// A full disk cannot be told before anything is written: the hand-off goes on, and the run's
// writers name the cause (see the results run's full-disk test).
TEST_F(HandoffTest, AReportThatCannotBeWrittenStopsTheHandoffNamingTheCause) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& folder)> make;  // the cause, "" to skip
    };
    const std::string dataFolder = DataFolder;
    std::optional<test_support::ReadOnlyFile> closed;
    std::optional<test_support::ReadOnlyDisk> readOnlyDisk;
    const std::vector<Case> cases = {
        {"a data folder that takes no new files",
         [&closed](const std::string& folder) -> std::string {
             closed.emplace(folder);
             if (!closed->made())
                 return "";
             return "the folder " + folder +
                    " takes no new files (it is read-only for you): choose another folder, or "
                    "ask for write permission";
         }},
        {"a data folder on a read-only disk",
         [&readOnlyDisk](const std::string& folder) -> std::string {
             readOnlyDisk.emplace(folder);
             if (!readOnlyDisk->Seal())
                 return "";
             return "the disk of " + folder + " is read-only: choose a folder on another disk";
         }},
        {"a folder that holds the report's name",
         [](const std::string& folder) {
             EXPECT_TRUE(sys::MakeFolder(folder + "/" + kChem + ".wpd"));
             return "a folder named \"" + std::string(kChem) + ".wpd\" stands in " + folder +
                    " where the file goes: rename or remove that folder";
         }},
        {"a missing data folder",
         [](const std::string& folder) {
             std::filesystem::remove_all(folder);
             return "the folder " + folder + " does not exist";
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = program.path() + "/data" + std::to_string(++n);
        ASSERT_TRUE(sys::MakeFolder(folder));
        const std::string cause = c.make(folder);
        if (cause.empty())
            continue;
        DataFolder = folder + "/";
        ui.ClearShown();
        Click(form->ExpFactorContinue);
        closed.reset();
        readOnlyDisk.reset();
        DataFolder = dataFolder;
        EXPECT_EQ(opened, 0);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, "Note");
        EXPECT_EQ(ui.Boxes()[0].text, "The final report " + folder + "/" + kChem +
                                          ".wpd could not be written: " + cause +
                                          ".\nThe results were not run.");
        EXPECT_EQ(ui.Boxes()[0].text.find("in use"), std::string::npos);
    }
}

TEST_F(HandoffTest, AFullDiskDoesNotStopTheHandoff) {
    test_support::FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no disk can be mounted here";
    DataFolder = disk.path() + "/";
    disk.Fill();
    Click(form->ExpFactorContinue);
    disk.Free();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_TRUE(disk.Names().empty()) << "the probe leaves no file behind";
}

TEST_F(HandoffTest, TheReportNameFollowsTheReportFormat) {
    EXPECT_EQ(FinalReportName(), report) << "WordPerfect without a main page";
    TScrMain page;
    page.NoWord->hide();
    EXPECT_EQ(FinalReportName(), DataFolder + kChem + ".doc");
    page.NoWord->show();
    EXPECT_EQ(FinalReportName(), report);
}

// A stack release stored while the chemical's stack removal took all of it holds concentrations
// of 0 by right. Once the removal is lowered on the properties screen nothing passes to scale
// them from: the results run names the release to be computed again instead of assessing it
// with stack doses of 0, and runs once it holds them.
TEST_F(ReleaseFormTest, TheRunNamesTheReleasesWhoseAirConcentrationsAreToBeComputed) {
    int opened = 0;
    SetResultsFormOpener([&opened] { ++opened; });
    const std::string stack = std::string(kChem) + ",2";
    WriteWaterAndStackReleases(100);
    {
        TPchemFate screen;
        screen.FormActivate();
        ASSERT_EQ(screen.ChemId->Text(), kChem);
        test_support::TypeAndLeave(screen.StackRemoval, "50");
        QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
        ASSERT_EQ(screen.ModalResult(), forms::mrOk) << ::testing::PrintToString(BoxTexts());
    }
    ASSERT_TRUE(LoadRow(stack));
    ASSERT_EQ(CurrentPmn.INCIN_LO, 50);
    ASSERT_EQ(CurrentPmn.IREL_DOWN, 0);

    Open();
    Click(form->GenRelInfoContinue);
    ASSERT_EQ(form->ScreenPages->currentWidget(), form->ExpFactorsPage);
    ui.ClearShown();
    Click(form->ExpFactorContinue);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"You must calculate air concentration before continuing.\n"
                                       "Releases: " +
                                       stack});
    EXPECT_EQ(CurrentPmn.ScenNum, "1") << "the release shown stays current";

    // The predictor's answer for the new removal.
    ASSERT_TRUE(LoadRow(stack));
    CurrentPmn.IREL_DOWN = 0.002;
    CurrentPmn.ACUTE_CONC = 0.01;
    SaveScenarioRecord();
    LoadScenarioRecord(std::string(kChem) + ",1");
    ui.ClearShown();
    Click(form->ExpFactorContinue);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    SetResultsFormOpener(nullptr);
}

TEST(HandoffWithoutResultsTest, SaysTheResultsAreNotAvailable) {
    forms::ScriptedUi ui;
    OpenResultsForm();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "The results form is not available in this version.");
}

// An air release without concentrations holds up neither its store nor the run of the other
// parts while its air part is not assessed: the ambient air module switched off on the properties
// screen (the form then hides "Calculate Air Concentration"), or "No dose calculations required"
// ticked for air. With the module on and the doses asked for, both ask for them.
TEST_F(ReleaseFormTest, OnlyAnAssessedAirPartAsksForItsConcentrations) {
    struct Case {
        const char* name;
        bool moduleOff;
        bool noDoses;
        bool asked;
    };
    const Case cases[] = {{"ambient air module off", true, false, false},
                          {"no dose calculations for air", false, true, false},
                          {"assessed", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int opened = 0;
        SetResultsFormOpener([&opened] { ++opened; });
        WriteWaterAndStackReleases(80);
        {
            TPchemFate screen;
            screen.show();
            screen.FormActivate();
            ASSERT_EQ(screen.ChemId->Text(), kChem);
            if (screen.AmbientAir->Checked() == c.moduleOff)
                Click(screen.AmbientAir);
            QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
            ASSERT_EQ(screen.ModalResult(), forms::mrOk) << ::testing::PrintToString(BoxTexts());
        }
        ASSERT_EQ(AmbientAirSelected, c.moduleOff ? 0 : 1);

        delete form;
        form = new TScrLevelForm();
        Open();
        EXPECT_EQ(forms::Visible(form->CalcAirConc), !c.moduleOff);
        ClickListRow(2);
        if (c.noDoses)
            Click(form->NoAir);
        ui.ClearShown();
        Click(form->GenRelInfoContinue);
        const std::vector<std::string> asked = {
            "You must calculate air concentration before continuing."};
        EXPECT_EQ(BoxTexts(), c.asked ? asked : std::vector<std::string>{});
        EXPECT_EQ(form->ScreenPages->currentWidget() == form->ExpFactorsPage, !c.asked);
        ASSERT_TRUE(LoadRow(std::string(kChem) + ",2"));
        EXPECT_EQ(CurrentPmn.RELEASES, "00XX") << "the air part stays with the release";
        EXPECT_EQ(CurrentPmn.INCINREL, 1);
        if (c.asked)
            continue;
        ui.ClearShown();
        Click(form->ExpFactorContinue);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
        EXPECT_EQ(opened, 1) << "the water release is run";
        SetResultsFormOpener(nullptr);
    }
    SetResultsFormOpener(nullptr);
}
}  // namespace
