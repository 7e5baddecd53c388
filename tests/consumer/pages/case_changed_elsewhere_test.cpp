// The consumer model open twice on one case: a save of this program over the stored row another
// program changed since this one read it is refused on every way a save goes (Submit Data's save,
// Exit's, the close box's, a linked start's hand-back), naming the case and what to do; the row
// keeps the other program's change and no table is written.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "consumer/data/case_table.h"
#include "consumer/model/case_state.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/startup.h"
#include "platform/sys/paths.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/consumer/pages/stored_rows.h"

namespace {

using namespace consumer;
using namespace consumer_test;
namespace fs = std::filesystem;

const ProductChoice kLatex{"Latex Paint", 2, "appliedsurfacepaint", 2};
const char* const kOthers = "Other program's";

// Every file of the scratch folder outside the model's own folder, with its bytes.
std::map<std::string, std::string> CaseFiles(const KivFolder& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Root())) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || path.rfind(folder.Kiv(), 0) == 0)
            continue;
        std::ifstream file(path, std::ios::binary);
        files[path] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return files;
}

// Another program saves the case this one has open, with its own product name.
void OtherProgramSaves(const std::string& table, const KivFolder& folder) {
    ExposureInputs other = *CaseInputs;
    other.ProductName = kOthers;
    ASSERT_TRUE(SaveCase(table, folder.Data(), 1, other.IdNumber, other, *CaseResults));
}

std::string Refusal(const std::string& table, const std::string& id) {
    return "The case could not be saved in " + sys::NativePath(table) + ": the case " + id +
           " stored there was changed by another program since it was read here, and saving "
           "would replace that change. Open the case again to see it as it is now stored, or "
           "give this case another id on the Introduction page to keep both.";
}

int Count(const forms::ScriptedUi& ui, const std::string& text) {
    int count = 0;
    for (const auto& box : ui.Boxes())
        count += box.text == text ? 1 : 0;
    return count;
}

const char* const kLeave = "could not be saved.\nExit without saving it?";

int CountLeaveQuestions(const forms::ScriptedUi& ui) {
    int count = 0;
    for (const auto& box : ui.Boxes())
        count += box.text.find(kLeave) != std::string::npos ? 1 : 0;
    return count;
}

struct SavePath {
    const char* name;
    // After the other program's save: the person's way to the save, with its answers.
    std::function<void(KIVFrame&, forms::ScriptedUi&, const KivFolder&)> save;
    bool runFirst;  // run with the save dialog cancelled before the other program's save
};

void SubmitInto(KIVFrame& frame, forms::ScriptedUi& ui, const KivFolder& folder) {
    ui.AnswerNextDialog(folder.Data() + "cases");
    frame.Command(34)->trigger();
    Settle();
    ASSERT_TRUE(ResultsReady);
}

// Exit or the close box after a run whose save was cancelled: the save is asked for at the end,
// refused, and the question whether to leave without it answered No.
void ExitAfterCancelledSave(KIVFrame& frame, forms::ScriptedUi& ui, const KivFolder& folder,
                            bool closeBox) {
    ui.AnswerNextDialog(folder.Data() + "cases");
    ui.AnswerNextBox(forms::mrOk);
    ui.AnswerNextBox(forms::mrNo);
    if (closeBox)
        frame.close();
    else
        frame.Command(25)->trigger();
    Settle();
}

const SavePath kStandAlonePaths[] = {
    {"Submit Data's save", SubmitInto, false},
    {"Exit's save",
     [](KIVFrame& frame, forms::ScriptedUi& ui, const KivFolder& folder) {
         ExitAfterCancelledSave(frame, ui, folder, false);
     },
     true},
    {"the close box's save",
     [](KIVFrame& frame, forms::ScriptedUi& ui, const KivFolder& folder) {
         ExitAfterCancelledSave(frame, ui, folder, true);
     },
     true},
};

TEST(CaseChangedElsewhere, AStandAloneSaveOverItIsRefusedOnEveryPath) {
    for (const SavePath& path : kStandAlonePaths) {
        SCOPED_TRACE(path.name);
        KivFolder folder;
        forms::ScriptedUi ui;
        KIVFrame frame;
        ASSERT_NO_FATAL_FAILURE(RunAndOpenProductCase(frame, folder, ui, kLatex));
        ASSERT_EQ(CaseInputs->IdNumber, "P-01-0001");
        if (path.runFirst) {
            // Run, the save dialog cancelled: the case is saved at the end.
            ui.AnswerNextDialog(std::nullopt);
            frame.Command(34)->trigger();
            Settle();
            ASSERT_TRUE(ResultsReady);
        }
        ASSERT_NO_FATAL_FAILURE(OtherProgramSaves("cases", folder));
        const auto before = CaseFiles(folder);
        ui.ClearShown();
        path.save(frame, ui, folder);
        EXPECT_FALSE(frame.Client()->Exited()) << "No to leaving without the case";
        EXPECT_EQ(Count(ui, Refusal(folder.Data() + "cases.dbf", "P-01-0001")), 1)
            << ::testing::PrintToString(ui.Boxes().size());
        EXPECT_EQ(CaseFiles(folder), before);
        const std::vector<StoredRow> rows = StoredRowsOf(folder.Data() + "cases.dbf", "P-01-0001");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].at("PRODUCT"), kOthers);
        EXPECT_FALSE(CaseSaved);
    }
}

// A linked start on a stored case: Submit Data's save is refused, and so is the save as the case
// is handed back at Exit; the person leaves without it (Yes), and the main program still gets its
// answer. A second linked start reads the row again, and its save goes through.
TEST(CaseChangedElsewhere, ALinkedSaveAndHandBackOverItAreRefused) {
    KivFolder folder;
    forms::ScriptedUi ui;
    StartLinkedOn(folder, SentRequest(12), [&] {
        KIVFrame frame;
        ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
        VisitScenarioAndSubmit(frame, ui);
        frame.close();
    });
    const std::string table = folder.Data() + "kiv.dbf";
    ASSERT_EQ(StoredRowsOf(table, "DEMO-0001").size(), 1u);
    ui.ClearShown();
    fs::remove(folder.Kiv() + "nyrout.txt");
    std::map<std::string, std::string> before;
    bool exited = false;
    StartLinkedOn(folder, SentRequest(12), [&] {
        KIVFrame frame;
        ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
        ASSERT_NO_FATAL_FAILURE(OtherProgramSaves("kiv", folder));
        before = CaseFiles(folder);
        VisitScenarioAndSubmit(frame, ui);
        EXPECT_EQ(Count(ui, Refusal(table, "DEMO-0001")), 1);
        EXPECT_EQ(CaseFiles(folder), before);
        ui.AnswerNextBox(forms::mrOk);
        ui.AnswerNextBox(forms::mrYes);
        frame.Command(25)->trigger();
        Settle();
        exited = frame.Client()->Exited();
    });
    EXPECT_TRUE(exited);
    EXPECT_EQ(Count(ui, Refusal(table, "DEMO-0001")), 2) << "Submit Data's and the hand-back's";
    EXPECT_EQ(CountLeaveQuestions(ui), 1);
    EXPECT_EQ(CaseFiles(folder), before);
    std::vector<StoredRow> rows = StoredRowsOf(table, "DEMO-0001");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("PRODUCT"), kOthers);
    EXPECT_TRUE(fs::exists(folder.Kiv() + "nyrout.txt")) << "the main program's answer";

    // Started again, the program reads the row as the other program left it: no refusal.
    ui.ClearShown();
    StartLinkedOn(folder, SentRequest(12), [&] {
        KIVFrame frame;
        ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
        VisitScenarioAndSubmit(frame, ui);
        EXPECT_TRUE(CaseSaved);
        frame.close();
    });
    EXPECT_EQ(Count(ui, Refusal(table, "DEMO-0001")), 0);
}

}  // namespace
