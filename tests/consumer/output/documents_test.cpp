// The result documents: merged from the shipped templates and read back with wpd2text.
#include <gtest/gtest.h>

#include "consumer/model/case_reset.h"
#include "consumer/model/case_state.h"
#include "consumer/output/result_documents.h"
#include "documents/merge/marker_codes.h"
#include "documents/merge/wpd_text.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "tests/consumer/model/test_folder.h"
#include "tests/support/mounts.h"
#include "tests/support/unwritable_folders.h"

namespace {

using namespace consumer;
using consumer_test::TestFolder;
using consumer_test::Wpd2Text;

// A fixture for the document writers, which take only a path, so every value the tests look for in
// the merged text comes from the shared CaseInputs and CaseResults filled here before each test.
class ResultDocuments : public ::testing::Test {
  protected:
    void SetUp() override {
        // The templates are read from the working folder; the program's kiv folder holds the
        // shipped ones, and a folder without them makes a write fail with "could not be read".
        WorkingFolder = std::string(OMBRIX_PROGRAM_DIR) + "/kiv/";
        ExposureInputs& in = *CaseInputs;
        // Both resets come before the fields are set, so nothing left by an earlier test reaches
        // these documents.
        ResetCaseIdentity(in);
        ResetExposureInputs(in, *CaseResults);
        in.IdNumber = "P-01-0001";
        in.ProductName = "Wall paint";
        in.ChemicalName = "Test solvent";
        in.ScenarioName = "Bar Soap";
        in.ScenarioKeyword = "contactskin";
        in.ScenarioClass = 0;
        in.AgeGroup = 1;
        in.MOLECWEIGHT = 100;
        in.Comments = "Washed twice a day.";
        // Each result gets its own value, 0.001 × (index + 1): result 0 is 0.001 and result 9 is
        // 0.010, so a value merged at the wrong code shows the wrong number. Result 17 is then set
        // to 1.5e-3, which the dermal document must print as "1.50e-03".
        for (int i = 0; i < kResultCount; ++i)
            (*CaseResults)[i] = 0.001 * (i + 1);
        (*CaseResults)[17] = 1.5e-3;
    }
    void TearDown() override {
        // Clearing the folder and putting back default inputs and results keeps what SetUp or a
        // test changed from reaching the next test.
        WorkingFolder.clear();
        *CaseInputs = ExposureInputs();
        *CaseResults = ExposureResults();
    }
    TestFolder folder_{"kivdocs"};
};

// All three documents are written in turn, with the scenario changed between writes so that each
// template's scenario lines are checked.
TEST_F(ResultDocuments, TheThreeDocumentsReadBack) {
    // Message boxes raised while ui exists are gathered in ui.Boxes(). The count is checked right
    // after the first write, so the one box must be its "has been saved" notice.
    forms::ScriptedUi ui;
    std::string dermal = folder_.File("dermal.wpd");
    ASSERT_TRUE(WriteDermalDocument(dermal));
    std::string text = Wpd2Text(dermal);
    EXPECT_NE(text.find("KIV Dermal Exposure Estimates"), std::string::npos) << text;
    EXPECT_NE(text.find("ID Num: P-01-0001"), std::string::npos);
    EXPECT_NE(text.find("1.50e-03"), std::string::npos);
    EXPECT_NE(text.find("SA/BW Hands (cm2/kg): "), std::string::npos);
    EXPECT_NE(text.find("Washed twice a day."), std::string::npos);
    // "HOW" is a marker in the template, and the merge leaves it out of the text.
    EXPECT_EQ(text.find("HOW"), std::string::npos);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, dermal + " has been saved");
    EXPECT_EQ(ui.Boxes()[0].caption, "Complete");

    CaseInputs->ScenarioName = "Fabric Protector";
    CaseInputs->ScenarioKeyword = "sprayedsurface";
    CaseInputs->ScenarioClass = 1;
    CaseInputs->FRACTAEROSOL = 0.01;
    std::string inhalation = folder_.File("inhalation.wpd");
    ASSERT_TRUE(WriteInhalationDocument(inhalation));
    text = Wpd2Text(inhalation);
    EXPECT_NE(text.find("KIV Inhalation Exposure Estimates"), std::string::npos) << text;
    // The fraction 0.01 must appear as written, not in exponent form.
    EXPECT_NE(text.find("Portion of Aerosol in Air (unitless): 0.01"), std::string::npos);
    EXPECT_NE(text.find("Scenario: Fabric Protector"), std::string::npos);

    CaseInputs->ScenarioName = "Laundry Detergent";
    CaseInputs->ScenarioKeyword = "addedwater";
    CaseInputs->ScenarioClass = 2;
    CaseInputs->DoseType = "Potential";
    std::string all = folder_.File("all.doc");
    ASSERT_TRUE(WriteAllResultsDocument(all));
    text = Wpd2Text(all);
    EXPECT_NE(text.find("Laundry Detergent (Machine Washing)"), std::string::npos) << text;
    EXPECT_NE(text.find("Laundry Detergent (Hand Washing)"), std::string::npos);
    EXPECT_NE(text.find("KIV Inputs"), std::string::npos);
}

// Document values are keyed by template code. The same code can differ by document: with these
// inputs, code 37 is "NA" in the all-results values but "abs" in the dermal ones.
TEST_F(ResultDocuments, CodeValuesByScenarioAndDoseType) {
    DisplayTexts texts;
    CaseInputs->DoseType = "Absorbed";
    CaseInputs->KowValue = 0;
    RefreshDisplayTexts(*CaseInputs, *CaseResults, texts);
    DocumentValues all = AllResultsValues(*CaseInputs, texts);
    EXPECT_EQ(all[37], "NA");
    EXPECT_EQ(all[33], " ");
    EXPECT_EQ(all[29], "Frequency of Use - Hands (chronic) (events/yr):");
    EXPECT_EQ(all[77], "SA/BW Hands (cm2/kg): " + texts.SaBwHands);
    // Code 48 gets no entry at all here, which is different from a blank " " value.
    EXPECT_EQ(all.count(48), 0u);
    DocumentValues dermal = DermalValues(*CaseInputs, texts);
    EXPECT_EQ(dermal[17], "0");
    EXPECT_EQ(dermal[37], "abs");
    // Under Latex Paint, the hand lines at codes 29 and 77 become blanks.
    CaseInputs->ScenarioName = "Latex Paint";
    all = AllResultsValues(*CaseInputs, texts);
    EXPECT_EQ(all[29], " ");
    EXPECT_EQ(all[77], " ");
}

// A worked merge with the highest code 100: "AAA" takes code 1's text and "BBB" takes code 2's.
// "HOW" drops out, while "@@A" and "ZZZ" stay. The prefix is cut off with substr before the
// comparison.
TEST_F(ResultDocuments, MergeLeavesTheMarkerOutAndAddsComments) {
    std::string body = "before @@A HOW AAA BBB ZZZ";
    std::string merged =
        MergeResultDocument(WpdFilePrefix() + body, 100, {{1, "ID"}, {2, "Product"}}, "");
    EXPECT_EQ(merged.substr(WpdPrefixLength), "before @@A  ID Product ZZZ");
    merged = MergeResultDocument(WpdFilePrefix() + body, 100, {}, "Note");
    // The last 15 characters are the form feed (1), "Comments:" (9), the carriage return (1) and
    // "Note" (4).
    EXPECT_EQ(merged.substr(merged.size() - 15), std::string("\x0C") + "Comments:\x0D" + "Note");
}

TEST_F(ResultDocuments, AMissingTemplateOrDocumentIsReportedAndNothingSaid) {
    forms::ScriptedUi ui;
    // A working folder without the templates; the document goes beside it.
    std::filesystem::create_directory(folder_.File("kiv"));
    // The folder is empty, so reading the template fails before anything is written, and no output
    // file may appear.
    WorkingFolder = folder_.File("kiv") + "/";
    std::string path = folder_.File("out.wpd");
    EXPECT_FALSE(WriteAllResultsDocument(path));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_NE(ui.Boxes()[0].text.find("could not be read"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The shipped templates are restored so that the second failure comes only from the missing
    // output folder.
    WorkingFolder = std::string(OMBRIX_PROGRAM_DIR) + "/kiv/";
    // The gathered boxes are emptied so that the next size check counts only this write's box.
    ui.ClearShown();
    const std::string missing = folder_.File("no/such/folder/out.wpd");
    EXPECT_FALSE(WriteDermalDocument(missing));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    // The note names the file and the known cause alone; no file of the name was there.
    EXPECT_EQ(ui.Boxes()[0].text,
              "Unable to create results document!\n" + missing +
                  " could not be written: the folder " + folder_.File("no/such/folder") +
                  " does not exist.");
}

// A document on a full disk: the box gives the full disk as the cause, and says that a file of
// the name was kept only when there was one.
TEST_F(ResultDocuments, ADocumentOnAFullDiskGivesTheCauseAndAKeptFileOnlyWhenThereWasOne) {
    // The case is run with and without an earlier file of the same name. The text of the box and
    // the files that are left must differ between the two runs.
    for (const bool fileThere : {true, false}) {
        SCOPED_TRACE(fileThere ? "an earlier document" : "no file of the name");
        forms::ScriptedUi ui;
        test_support::FullDisk disk;
        ASSERT_FALSE(disk.path().empty());
        const std::string path = disk / "results.wpd";
        if (fileThere) {
            ASSERT_TRUE(sys::WriteWholeFile(path, "an earlier document"));
        }
        // The disk is filled only after the earlier file is written, so only the document write
        // meets the full disk. It is freed before the checks so the file can be read back.
        disk.Fill();
        EXPECT_FALSE(WriteAllResultsDocument(path));
        disk.Free();
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].text,
                  "Unable to create results document!\n" + path + " could not be written: " +
                      disk.Cause() +
                      (fileThere ? "; a file of that name was kept as it was." : "."));
        if (fileThere) {
            EXPECT_EQ(sys::ReadWholeFile(path), "an earlier document");
        }
        // No partial document is left behind, and an earlier file stays, unchanged.
        EXPECT_EQ(disk.Names(), fileThere ? std::vector<std::string>{"results.wpd"}
                                          : std::vector<std::string>{});
    }
}

// A document that cannot be written names the cause the system saw, never a document held open:
// in a folder that takes no files, on a full disk, and under a name longer than the disk takes.
TEST_F(ResultDocuments, ADocumentThatCannotBeWrittenNamesTheCauseTheSystemSaw) {
    // Each failure must raise exactly one box that names the path and the cause, and the word
    // "opened" must not appear in it.
    auto check = [](const std::string& path, const std::string& cause) {
        forms::ScriptedUi ui;
        EXPECT_FALSE(WriteAllResultsDocument(path));
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].text, "Unable to create results document!\n" + path +
                                          " could not be written: " + cause + ".");
        EXPECT_EQ(ui.Boxes()[0].text.find("opened"), std::string::npos);
    };
    // Each unwritable folder is handed over together with the cause text the box must show.
    test_support::ForEachUnwritableFolder(
        sys::FolderPart(folder_.File("x")),
        [&check](const std::string& folder, const std::string& cause) {
            check(folder + "/results.wpd", cause);
        });
    SCOPED_TRACE("a name longer than the disk takes");
    // The cause carries the system's own message in parentheses.
    check(folder_.File(std::string(250, 'n') + ".wpd"),
          "the system refused the write (File name too long)");
}

// A code that stands twice in a template is filled at its last place only, and the first
// shows its letters: each template holds each code it uses once, after its start marker.
TEST(ResultDocumentTemplates, HoldEachCodeOnceAfterTheStartMarker) {
    // Each template is paired with its highest code; numbers above it are not counted.
    const std::pair<const char*, int> templates[] = {
        {"kiv.wpd", 105}, {"kiv_ino.wpd", 100}, {"kiv_dro.wpd", 100}};
    for (const auto& [name, maxCode] : templates) {
        std::optional<std::string> bytes =
            sys::ReadWholeFile(std::string(OMBRIX_PROGRAM_DIR) + "/kiv/" + name);
        ASSERT_TRUE(bytes) << name;
        size_t start = bytes->find(StartMarker);
        ASSERT_NE(start, std::string::npos) << name;
        std::map<int, int> uses;
        // Every three-byte window after the three bytes at the marker is tested; MarkerNumberOf
        // returns 0 for bytes that form no code.
        for (size_t i = start + 3; i + 2 < bytes->size(); ++i) {
            int n = MarkerNumberOf((*bytes)[i], (*bytes)[i + 1], (*bytes)[i + 2]);
            if (n != 0 && n <= maxCode)
                ++uses[n];
        }
        // More than 40 distinct codes must be found, so a scan that finds almost nothing cannot
        // pass the count-of-one check by default.
        EXPECT_GT(uses.size(), 40u) << name;
        for (const auto& [n, count] : uses)
            EXPECT_EQ(count, 1) << name << " holds code " << n << " (" << MarkerCode(n) << ") "
                                << count << " times";
    }
}

}  // namespace
