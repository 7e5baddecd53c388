// What Exit does with a case changed since it was opened, saved or run: an opened case is asked
// for as a new one is; a linked start closed without a run tells the person its change was not
// assessed, and its averaging time has followed the years all the same.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <filesystem>
#include <functional>

#include "consumer/model/case_state.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/start_dialogs.h"
#include "consumer/pages/startup.h"
#include "shell/consumer_exchange.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/consumer/pages/stored_rows.h"

namespace {

using namespace consumer;
using namespace consumer_test;

const ProductChoice kLatex{"Latex Paint", 2, "appliedsurfacepaint", 2};

// The stored row of the case run by RunProductCase, read back independently.
StoredRow StoredCase(const KivFolder& folder, const std::string& table) {
    std::vector<StoredRow> rows = StoredRowsOf(folder.Data() + table + ".dbf", "P-01-0001");
    EXPECT_EQ(rows.size(), 1u) << table;
    return rows.empty() ? StoredRow{} : rows[0];
}

// 0.0004 g/cm2 typed over the amount retained on skin of the Dermal Inputs page.
void TypeAmount(KIVFrame& frame, bool leaveWithTab) {
    Click(frame.Client()->OpenPage()->PageButton(104));
    Settle();
    auto* edit = frame.Client()->OpenPage()->findChild<NumberEdit*>("edit135");
    ASSERT_NE(edit, nullptr);
    Click(edit);
    edit->selectAll();
    QTest::keyClicks(edit, "0.0004");
    if (leaveWithTab)
        QTest::keyClick(edit, Qt::Key_Tab);
    Settle();
}

void SubmitAndCancelTheSave(KIVFrame& frame, forms::ScriptedUi& ui) {
    ui.AnswerNextDialog(std::nullopt);
    frame.Command(34)->trigger();
    Settle();
    ASSERT_TRUE(ResultsReady);
}

struct ExitCase {
    const char* name;
    std::function<void(KIVFrame&, forms::ScriptedUi&)> change;
    bool closeBox;  // the frame's close box, else File > Exit
    bool asked;     // the save dialog comes at Exit
    bool run;       // the changed case was run: its new results are stored
};

const ExitCase kExits[] = {
    {"changed, run, save cancelled; File > Exit",
     [](KIVFrame& frame, forms::ScriptedUi& ui) {
         TypeAmount(frame, true);
         SubmitAndCancelTheSave(frame, ui);
     },
     false, true, true},
    {"changed, run, save cancelled; close box",
     [](KIVFrame& frame, forms::ScriptedUi& ui) {
         TypeAmount(frame, false);
         SubmitAndCancelTheSave(frame, ui);
     },
     true, true, true},
    {"changed, not run; File > Exit",
     [](KIVFrame& frame, forms::ScriptedUi&) { TypeAmount(frame, true); }, false, true, false},
    {"looked at only; File > Exit",
     [](KIVFrame& frame, forms::ScriptedUi&) {
         Click(frame.Client()->OpenPage()->PageButton(104));
         Settle();
     },
     false, false, false},
};

// Each exit of an opened case: the table chosen at Exit gets the changed case (a case not run
// goes to another table, its results marked not assessed, as the note asks); the table it came
// from keeps its run unless the changed case was run.
TEST(OpenedCaseExit, AChangedCaseIsAskedForAtExit) {
    for (const ExitCase& exit : kExits) {
        SCOPED_TRACE(exit.name);
        KivFolder folder;
        forms::ScriptedUi ui;
        {
            KIVFrame first;
            RunProductCase(first, folder, ui, kLatex);
            ASSERT_TRUE(ResultsReady);
        }
        const StoredRow before = StoredCase(folder, "cases");
        ASSERT_EQ(NumberOf(before, "AMTSKIN"), 0.001);
        ResetProgramState();
        WorkingFolder = folder.Kiv();
        ui.ClearShown();
        KIVFrame frame;
        OpenStoredCases(frame, folder, ui);
        exit.change(frame, ui);
        const int savesBefore = CountShown(ui, "save");
        // Where the changed case goes when asked: a case not run is not written over its run.
        if (exit.run) {
            ui.AnswerNextDialog(folder.Data() + "cases");
        } else {
            ui.AnswerNextDialog(folder.Data() + "cases");
            ui.AnswerNextDialog(folder.Data() + "changed");
        }
        if (exit.closeBox)
            frame.close();
        else
            frame.Command(25)->trigger();
        Settle();
        EXPECT_TRUE(frame.Client()->Exited());
        EXPECT_EQ(CountShown(ui, "save") > savesBefore, exit.asked);
        const StoredRow after = StoredCase(folder, "cases");
        if (exit.asked && exit.run) {
            EXPECT_EQ(NumberOf(after, "AMTSKIN"), 0.0004);
            // Every dermal dose is proportional to the amount on the skin: 0.4 times the run's.
            for (const char* dose : {"LADDDERM", "ADDDERM", "ADRDERM"})
                EXPECT_NEAR(NumberOf(after, dose), 0.4 * NumberOf(before, dose), 1e-12) << dose;
        } else {
            EXPECT_EQ(after, before) << "the stored run is kept";
        }
        if (exit.asked && !exit.run) {
            const StoredRow changed = StoredCase(folder, "changed");
            EXPECT_EQ(NumberOf(changed, "AMTSKIN"), 0.0004);
            EXPECT_EQ(NumberOf(changed, "LADDDERM"), -99);
        }
    }
}

// Ways a save fails after the person named the table: the empty template a new table starts
// from is missing, or the new table's memo file cannot be put in place (a folder holds its name).
struct BrokenSave {
    const char* name;
    std::function<void(const KivFolder&)> breakIt;
    std::function<void(const KivFolder&)> mendIt;
};

const BrokenSave kBrokenSaves[] = {
    {"no template table",
     [](const KivFolder& f) {
         std::filesystem::rename(f.Kiv() + "dbfiles/com.dbf", f.Root() + "com.dbf");
     },
     [](const KivFolder& f) {
         std::filesystem::rename(f.Root() + "com.dbf", f.Kiv() + "dbfiles/com.dbf");
     }},
    {"memo name taken by a folder",
     [](const KivFolder& f) { std::filesystem::create_directory(f.Data() + "cases.dbt"); },
     [](const KivFolder& f) { std::filesystem::remove(f.Data() + "cases.dbt"); }},
};

// A run whose save failed is not counted as saved: Exit saves again, and when that fails too it
// asks; No keeps the program open, and the case is saved once the table can be written. Without
// this the case was marked saved after the error and given up at Exit without a word.
TEST(FailedSaveExit, ACaseThatCouldNotBeSavedIsNotGivenUpAtExit) {
    for (const BrokenSave& broken : kBrokenSaves) {
        SCOPED_TRACE(broken.name);
        KivFolder folder;
        forms::ScriptedUi ui;
        broken.breakIt(folder);
        KIVFrame frame;
        RunProductCase(frame, folder, ui, kLatex);
        ASSERT_TRUE(ResultsReady);
        EXPECT_FALSE(std::filesystem::is_regular_file(folder.Data() + "cases.dbf"));

        ui.ClearShown();
        ui.AnswerNextDialog(folder.Data() + "cases");
        ui.AnswerNextBox(forms::mrOk);
        ui.AnswerNextBox(forms::mrNo);
        frame.Command(25)->trigger();
        Settle();
        EXPECT_FALSE(frame.Client()->Exited());
        ASSERT_FALSE(ui.Boxes().empty());
        EXPECT_NE(ui.Boxes().back().text.find("could not be saved"), std::string::npos)
            << ui.Boxes().back().text;

        broken.mendIt(folder);
        ui.AnswerNextDialog(folder.Data() + "cases");
        frame.Command(25)->trigger();
        Settle();
        EXPECT_TRUE(frame.Client()->Exited());
        EXPECT_EQ(NumberOf(StoredCase(folder, "cases"), "AMTSKIN"), 0.001);
    }
}

// The linked start of the request; the window's steps given.
void StartWith(const KivFolder& folder, double years, const std::function<void(KIVFrame&)>& steps) {
    StartLinkedOn(folder, SentRequest(years), [&] {
        KIVFrame frame;
        ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
        ASSERT_NE(frame.Client()->OpenPage(), nullptr);
        steps(frame);
        frame.close();
    });
}

// The whole exchange: a run of 25 years; a start whose years are changed to 12 on the Dermal
// Inputs page and closed without a run (the person is told; the 12 years go back with doses not
// assessed; the stored run is kept); the main program starts the case again with 12 years, and
// Submit stores a dose averaged over those 12 years: 104 x 12.26 x 0.05 x 0.0007 x 1000 / 365.
TEST(LinkedExit, AChangeClosedWithoutARunIsToldAndNeverAveragedOverOtherYears) {
    KivFolder folder;
    forms::ScriptedUi ui;
    StartWith(folder, 25, [&](KIVFrame& frame) { VisitScenarioAndSubmit(frame, ui); });
    const std::string table = folder.Data() + "kiv.dbf";
    std::vector<StoredRow> first = StoredRowsOf(table, "DEMO-0001");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(NumberOf(first[0], "ATADD"), 25);

    ui.ClearShown();
    StartWith(folder, 25, [&](KIVFrame& frame) {
        Click(frame.Client()->OpenPage()->PageButton(102));
        Settle();
        Click(frame.Client()->OpenPage()->PageButton(104));
        Settle();
        auto* years = frame.Client()->OpenPage()->findChild<NumberEdit*>("edit200");
        ASSERT_NE(years, nullptr);
        Click(years);
        years->selectAll();
        QTest::keyClicks(years, "12");
        QTest::keyClick(years, Qt::Key_Tab);
        Settle();
    });
    EXPECT_EQ(CaseInputs->AveragingTimeAdd, 12);
    ASSERT_FALSE(ui.Boxes().empty());
    const forms::ShownItem told = ui.Boxes().back();
    EXPECT_NE(told.text.find("DEMO-0001"), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("not assessed"), std::string::npos) << told.text;
    std::string error;
    auto back = ParseNyrOutput(folder.Read("kiv/nyrout.txt"), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->edKiv, 12);
    std::vector<std::string> lines = Lines(folder.Read("kiv/nyrout.txt"));
    ASSERT_EQ(lines.size(), 16u);
    for (size_t dose = 11; dose < 16; ++dose)
        EXPECT_EQ(lines[dose], "-9.90e+01") << "line " << dose + 1;
    EXPECT_EQ(StoredRowsOf(table, "DEMO-0001"), first) << "the stored run is kept";

    ui.ClearShown();
    StartWith(folder, back->edKiv, [&](KIVFrame& frame) { VisitScenarioAndSubmit(frame, ui); });
    std::vector<StoredRow> rows = StoredRowsOf(table, "DEMO-0001");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(NumberOf(rows[0], "YEARSUSE"), 12);
    EXPECT_EQ(NumberOf(rows[0], "ATADD"), 12);
    EXPECT_NEAR(NumberOf(rows[0], "ADDDERM"), 104 * 12.26 * 0.05 * 0.0007 * 1000 / 365, 6e-13);
    EXPECT_EQ(NumberOf(rows[0], "ATADDDERM"), 12 * 365);
    for (const auto& box : ui.Boxes())
        EXPECT_EQ(box.text.find("not assessed"), std::string::npos) << "after a run: " << box.text;
}

}  // namespace
