// A file the program cannot read or write is named in its message, with a cause the person can
// act on: a damaged case table at Open as at a save, the model's own folder that takes no files
// at Submit, a folder in the way of a saved table's memo file.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <fstream>

#include "consumer/model/case_state.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/start_dialogs.h"
#include "platform/sys/paths.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/support/read_only_file.h"

namespace {

using namespace consumer;
using namespace consumer_test;

// An adult, potential-dose Latex Paint choice with scenario number 2 and class 2. Its age group
// and dose type keep the struct's defaults of 1 and "Potential".
const ProductChoice kPaint{"Latex Paint", 2, "appliedsurfacepaint", 2};

std::string FirstLine(const std::string& text) {
    // With no newline, find returns npos and substr(0, npos) keeps the whole text, so a one-line
    // message is compared whole.
    return text.substr(0, text.find('\n'));
}

// A file named as a case table that holds no table: its header says it is longer than the file.
void WriteDamagedTable(const std::string& path) {
    // The unnamed stream is closed and flushed at the end of this statement, so all 40 bytes are
    // on disk before any window reads the file.
    std::ofstream(path, std::ios::binary) << std::string(40, 'x');
}

// The same damaged table is met twice. First a new case is saved into it, then, after a reset, it
// is opened from the start screen. The first lines of the two messages must match.
TEST(FileMessages, ADamagedTableIsNamedWithItsFaultAtOpenAsAtASave) {
    KivFolder folder;
    const std::string damaged = folder.Data() + "damaged.dbf";
    WriteDamagedTable(damaged);
    forms::ScriptedUi ui;
    std::string atSave;
    {
        // The first frame lives only in this block, so it is gone before the program state is
        // reset and the second frame is built.
        KIVFrame frame;
        OpenCaseOnPage(frame, kPaint, '0');
        // Scripted answers are taken in order: the damaged path for the first dialog, then no path
        // for the one after it.
        ui.AnswerNextDialog(damaged);
        ui.AnswerNextDialog(std::nullopt);
        frame.Command(34)->trigger();
        Settle();
        ASSERT_FALSE(ui.Boxes().empty());
        // The save may show more than one box, so only the last one is kept for the comparison.
        atSave = ui.Boxes().back().text;
    }
    // ResetProgramState clears WorkingFolder, so it is set back to the kiv folder as the KivFolder
    // constructor sets it.
    ResetProgramState();
    WorkingFolder = folder.Kiv();
    // The boxes from the save are cleared, so the size check below counts only what Open shows.
    ui.ClearShown();
    KIVFrame frame;
    ASSERT_NO_FATAL_FAILURE(ShowStartScreen(frame));
    ui.AnswerNextDialog(damaged);
    ui.AnswerNextDialog(std::nullopt);
    Click(frame.Client()->StartScreen()->OpenExisting());
    Settle();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    const std::string atOpen = ui.Boxes()[0].text;
    EXPECT_EQ(ui.Boxes()[0].caption, "Error");
    // rfind starting at position 0 can match only at 0, so this is a starts-with test on the
    // native path plus the fixed wording.
    EXPECT_EQ(atOpen.rfind(sys::NativePath(damaged) + " is not a KIV case table. It cannot be "
                                                      "read as a table: ",
                           0),
              0u)
        << atOpen;
    // Only the first lines are compared, so text after the first newline may differ between Open
    // and save.
    EXPECT_EQ(FirstLine(atOpen), FirstLine(atSave));
    // IdNumber still holds the single space the reset leaves.
    EXPECT_EQ(CaseInputs->IdNumber, " ") << "no case was taken from it";
}

TEST(FileMessages, AModelFolderThatTakesNoFilesIsNamedAtSubmit) {
    KivFolder folder;
    // The kiv folder itself is made read-only, so writing xfer.cmi into it must fail.
    test_support::ReadOnlyFile readOnly(folder.Kiv());
    if (!readOnly.made())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    forms::ScriptedUi ui;
    KIVFrame frame;
    SubmitPaintCaseInto(frame, ui, folder.Data() + "cases");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    const std::string text = ui.Boxes()[0].text;
    const std::string kiv = sys::NativePath(folder.Kiv());
    EXPECT_EQ(text.rfind("The model input file " + sys::JoinPath(kiv, "xfer.cmi") +
                             " could not be written: the folder ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("takes no new files"), std::string::npos) << text;
    // Neither a result nor the case table appears, so the refusal comes before the model runs and
    // before anything is saved.
    EXPECT_FALSE(ResultsReady);
    EXPECT_FALSE(folder.Exists("data/cases.dbf"));
}

TEST(FileMessages, AFolderInTheWayOfTheMemoFileIsNamedAndTheCaseStaysUnsaved) {
    KivFolder folder;
    // A directory takes the name the memo file of the table "fail1" would have.
    std::filesystem::create_directory(folder.Data() + "fail1.dbt");
    forms::ScriptedUi ui;
    KIVFrame frame;
    SubmitPaintCaseInto(frame, ui, folder.Data() + "fail1");
    // The model still runs; only the save of the case fails.
    EXPECT_TRUE(ResultsReady);
    ASSERT_FALSE(ui.Boxes().empty());
    const std::string text = ui.Boxes().back().text;
    const std::string data = sys::NativePath(folder.Data());
    // The whole text is compared. Paths come through JoinPath and FolderPart of the native data
    // path, so the separators match the platform.
    EXPECT_EQ(text, "The case could not be saved in " + sys::JoinPath(data, "fail1.dbf") +
                        ": a folder named \"fail1.dbt\" stands in " +
                        sys::FolderPart(sys::JoinPath(data, "fail1.dbf")) +
                        " where the file goes: rename or remove that folder.");
    EXPECT_FALSE(folder.Exists("data/fail1.dbf"));
    EXPECT_FALSE(CaseSaved);
}

}  // namespace
