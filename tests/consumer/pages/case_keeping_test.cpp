// The stand-alone case at exit, the folders the dialogs open in, and the screen after a printout:
// each through the window as a person uses it.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTest>

#include "consumer/data/case_table.h"
#include "consumer/model/case_state.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/start_dialogs.h"
#include "platform/sys/files.h"
#include "tests/consumer/pages/kiv_fixture.h"

namespace {

using namespace consumer;
using namespace consumer_test;

// A new stand-alone case of the product on the Introduction page, its id "P-01-0001" typed
// there, not run.
void OpenNewCase(KIVFrame& frame, const ProductChoice& product) {
    MakeProductCase(*CaseInputs, product);
    CaseSaved = false;
    PageCode = '0';
    frame.show();
    Settle();
    ASSERT_NE(frame.Client()->OpenPage(), nullptr);
    // Typed over what the edit shows, as a person replaces a text.
    frame.Client()->OpenPage()->IdEdit()->selectAll();
    QTest::keyClicks(frame.Client()->OpenPage()->IdEdit(), "P-01-0001");
}

// File > Exit of a case never run: the program's own template is refused and the save dialog
// comes again; the case goes into the table chosen then, its results marked not assessed.
TEST(StandAloneExit, ARefusedSaveBringsTheDialogBack) {
    KivFolder folder;
    forms::ScriptedUi ui;
    KIVFrame frame;
    OpenNewCase(frame, {"Latex Paint", 2, "appliedsurfacepaint", 2});
    const std::string templatePath = folder.Kiv() + "dbfiles/com.dbf";
    const std::string templateBytes = sys::ReadWholeFile(templatePath).value();
    ui.AnswerNextDialog(templatePath);
    ui.AnswerNextDialog(folder.Data() + "mycases");
    frame.Command(25)->trigger();
    Settle();
    EXPECT_EQ(CountShown(ui, "save"), 2);
    ASSERT_FALSE(ui.Boxes().empty());
    EXPECT_NE(ui.Boxes()[0].text.find("com.dbf"), std::string::npos) << ui.Boxes()[0].text;
    EXPECT_EQ(sys::ReadWholeFile(templatePath).value(), templateBytes);
    EXPECT_TRUE(frame.Client()->Exited());
    std::vector<StoredCase> stored = ListCases("mycases", folder.Data());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, "P-01-0001");
    ExposureInputs in;
    ExposureResults results{};
    LoadCase("mycases", folder.Data(), 0, "P-01-0001", in, results);
    EXPECT_EQ(in.MassUsedHighEnd, CaseInputs->MassUsedHighEnd);
    EXPECT_EQ(results[0], -99) << "not assessed, not a dose of 0";
    EXPECT_EQ(results[17], -99);
}

// A case run and saved, then the same id begun anew and left without a run: the table that holds
// the run keeps it (a note, the dialog again); Cancel leaves without saving.
TEST(StandAloneExit, AnExitWithoutARunNeverWritesOverAStoredCase) {
    KivFolder folder;
    forms::ScriptedUi ui;
    {
        KIVFrame frame;
        RunProductCase(frame, folder, ui, {"Latex Paint", 2, "appliedsurfacepaint", 2});
        ASSERT_TRUE(ResultsReady);
    }
    ExposureInputs run;
    ExposureResults runResults{};
    LoadCase("cases", folder.Data(), 0, "P-01-0001", run, runResults);
    ASSERT_GT(runResults[0], 0);
    ResetProgramState();
    WorkingFolder = folder.Kiv();
    ui.ClearShown();
    KIVFrame frame;
    OpenNewCase(frame, {"Latex Paint", 2, "appliedsurfacepaint", 2});
    CaseInputs->MassUsedHighEnd = 1;
    ui.AnswerNextDialog(folder.Data() + "cases");
    frame.Command(25)->trigger();
    Settle();
    EXPECT_EQ(CountShown(ui, "save"), 2) << "the dialog came again and was cancelled";
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Note");
    EXPECT_TRUE(frame.Client()->Exited());
    ExposureInputs kept;
    ExposureResults keptResults{};
    LoadCase("cases", folder.Data(), 0, "P-01-0001", kept, keptResults);
    EXPECT_EQ(kept.MassUsedHighEnd, run.MassUsedHighEnd);
    for (int entry = 0; entry < kResultCount; ++entry)
        EXPECT_EQ(keptResults[entry], runResults[entry]) << "entry " << entry;
}

// Every dialog of the program opens in the data folder data.drv names: open, save, document and
// the printer's file.
TEST(Dialogs, EveryDialogOpensInTheDataFolder) {
    KivFolder folder;
    forms::ScriptedUi ui;
    {
        // Open Existing KIV File from the start screen, cancelled.
        KIVFrame frame;
        PageCode = 'a';
        frame.show();
        Settle();
        ASSERT_NE(frame.Client()->StartScreen(), nullptr);
        Click(frame.Client()->StartScreen()->OpenExisting());
        Settle();
    }
    ResetProgramState();
    WorkingFolder = folder.Kiv();
    KIVFrame frame;
    RunProductCase(frame, folder, ui, {"Latex Paint", 2, "appliedsurfacepaint", 2});
    ASSERT_TRUE(ResultsReady);
    frame.Command(24)->trigger();
    ui.AnswerNextPrintDialogToFile(folder.Data() + "printed.pdf");
    frame.Command(23)->trigger();
    Settle();
    std::vector<std::string> kinds;
    for (const forms::ShownItem& item : ui.Shown()) {
        if (item.kind == "box")
            continue;
        kinds.push_back(item.kind);
        SCOPED_TRACE(item.kind + " " + item.caption);
        if (item.kind == "print")
            EXPECT_EQ(item.caption, folder.Data() + "Results.pdf");
        else
            EXPECT_EQ(item.folder, folder.Data());
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"open", "save", "save", "print"}));
}

// After File > Output > Printer the page on the screen is drawn as before the printout.
TEST(Dialogs, ThePageOnScreenIsDrawnAgainAsItWasAfterPrinting) {
    KivFolder folder;
    forms::ScriptedUi ui;
    KIVFrame frame;
    RunProductCase(frame, folder, ui, {"Latex Paint", 2, "appliedsurfacepaint", 2});
    ASSERT_TRUE(ResultsReady);
    for (forms::TButton* button :
         {frame.Client()->InputsButton(), frame.Client()->InhalationButton(),
          frame.Client()->DermalButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        Click(button);
        Settle();
        QImage before = frame.Client()->Results()->grab().toImage();
        ui.AnswerNextPrintDialogToFile(folder.Data() + "printed.pdf");
        frame.Command(23)->trigger();
        Settle();
        QImage after = frame.Client()->Results()->grab().toImage();
        EXPECT_TRUE(before == after);
    }
}

}  // namespace
