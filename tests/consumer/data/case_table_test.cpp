// Case tables (save, modify, append, load by exact id or record number) and text case files.
#include "consumer/data/case_table.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "consumer/model/case_reset.h"
#include "consumer/model/case_state.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "tests/consumer/data/memo_damage.h"
#include "tests/consumer/model/test_folder.h"
#include "tests/support/command_output.h"

namespace {

using namespace consumer;

// A case table made from the shipped template, as the Save command makes one.
class CaseTableTest : public ::testing::Test {
  protected:
    CaseTableTest() : folder_("consumer_case_table") {
        const std::string templates = std::string(OMBRIX_PROGRAM_DIR) + "/kiv/dbfiles/";
        std::filesystem::copy_file(templates + "com.dbf", folder_.File("kiv.dbf"));
        std::filesystem::copy_file(templates + "com.dbt", folder_.File("kiv.dbt"));
    }

    static ExposureInputs Case(const std::string& id) {
        ExposureInputs in;
        ExposureResults results;
        ResetCaseIdentity(in);
        ResetExposureInputs(in, results);
        in.IdNumber = id;
        in.ProductName = "Kitchen cleaner";
        in.ChemicalName = "Example solvent";
        in.AgeGroup = 4;
        in.ScenarioNumber = 1;
        in.EVENTSPERYEAR = 104;
        in.MassUsedCentral = 30.5;
        in.VAPORPRESS = 1.5e-8;
        in.WeightFractionMedian = 0.05;
        in.KowValue = 2.5e7;
        in.ROOMOFUSE = 2;
        in.STARTTIME = 9;
        in.Comments = "First line\nsecond line";
        return in;
    }

    int Records() {
        std::string command = "/usr/bin/python3 -c \"import dbfread; print(len(list(dbfread.DBF('" +
                              folder_.File("kiv.dbf") + "'))))\"";
        int count = -1;
        if (std::sscanf(test_support::CommandOutput(command).c_str(), "%d", &count) != 1)
            count = -1;
        return count;
    }

    consumer_test::TestFolder folder_;
    forms::ScriptedUi ui_;
};

TEST_F(CaseTableTest, SaveAppendsThenModifiesAndLoadRestoresEveryField) {
    ExposureInputs in = Case("P-01-0001");
    ExposureResults results;
    for (int i = 0; i < 28; ++i)
        results[i] = 0.001 * (i + 1);
    results[0] = 1.234567e-9;
    results[5] = 98765.4321;
    results[17] = kNotApplicable;
    ASSERT_TRUE(SaveCase("kiv", folder_.Folder(), 1, in.IdNumber, in, results));
    EXPECT_EQ(Records(), 1);
    in.MassUsedCentral = 40;
    ASSERT_TRUE(SaveCase("kiv", folder_.Folder(), 1, in.IdNumber, in, results));
    EXPECT_EQ(Records(), 1);
    EXPECT_TRUE(ui_.Boxes().empty());

    ExposureInputs loaded;
    loaded.AgeGroup = 1;
    ExposureResults back;
    LoadCase("kiv", folder_.Folder(), 1, "P-01-0001", loaded, back);
    EXPECT_EQ(loaded.IdNumber, "P-01-0001");
    EXPECT_EQ(loaded.ProductName, "Kitchen cleaner");
    EXPECT_EQ(loaded.ScenarioName, "General Purpose Cleaner");
    EXPECT_EQ(loaded.ScenarioKeyword, "appliedsurfacecleaner");
    EXPECT_EQ(loaded.DoseType, "Potential");
    EXPECT_EQ(loaded.ChemicalName, "Example solvent");
    EXPECT_EQ(loaded.StoredAgeGroup, 4);
    EXPECT_EQ(loaded.AgeGroup, 1);  // the stored age group does not replace the current one
    EXPECT_EQ(loaded.ScenarioClass, 2);
    EXPECT_EQ(loaded.EVENTSPERYEAR, 104);
    EXPECT_EQ(loaded.MassUsedCentral, 40);
    EXPECT_EQ(loaded.VAPORPRESS, 1.5e-8);
    EXPECT_EQ(loaded.WeightFractionMedian, 0.05);
    EXPECT_EQ(loaded.WeightFraction90, 1.0);
    EXPECT_EQ(loaded.KowValue, 2.5e7);
    EXPECT_EQ(loaded.FRACTAEROSOL, 0.01);
    EXPECT_EQ(loaded.ActivityPattern, kAdultUseDayPattern);
    EXPECT_EQ(loaded.NonUseDayPattern, kDaysAfterUsePattern);
    EXPECT_EQ(loaded.ROOMOFUSE, 2);
    EXPECT_EQ(loaded.STARTTIME, 9);
    EXPECT_EQ(loaded.Comments, "First line\nsecond line");
    EXPECT_NEAR(back[0], 1.234567e-9, 1e-12);  // twelve decimals
    EXPECT_EQ(back[5], 98765.4321);
    EXPECT_EQ(back[17], -99.0);
    EXPECT_EQ(back[11], 0.012);
    EXPECT_EQ(back[12], 0.0);  // entries 12-16 and 23-27 are not stored
}

TEST_F(CaseTableTest, OnlyTheWholeIdMatches) {
    ExposureResults results;
    ExposureInputs stored = Case("P-01-0001");
    ASSERT_TRUE(SaveCase("kiv", folder_.Folder(), 1, stored.IdNumber, stored, results));
    // An id that is the beginning of a stored one is a new case.
    ExposureInputs shorter = Case("P-01");
    shorter.ProductName = "Other";
    ASSERT_TRUE(SaveCase("kiv", folder_.Folder(), 1, shorter.IdNumber, shorter, results));
    EXPECT_EQ(Records(), 2);
    ExposureInputs loaded;
    ExposureResults back;
    LoadCase("kiv", folder_.Folder(), 1, "P-01-0001", loaded, back);
    EXPECT_EQ(loaded.ProductName, "Kitchen cleaner");
    ExposureInputs untouched;
    untouched.ProductName = "unchanged";
    LoadCase("kiv", folder_.Folder(), 1, "P-01-000", untouched, back);
    EXPECT_EQ(untouched.ProductName, "unchanged");
    EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(CaseTableTest, WithoutAnIdTheRecordNumberIsUsed) {
    ExposureResults results;
    ExposureInputs blankId = Case("");
    // An empty table: the save appends, the load of a missing record gives the blank record.
    ExposureInputs loaded = Case("X");
    ExposureResults back;
    back[0] = 5;
    LoadCase("kiv", folder_.Folder(), 1, "", loaded, back);
    EXPECT_EQ(loaded.IdNumber, "");
    EXPECT_EQ(loaded.ProductName, "");
    EXPECT_EQ(loaded.EVENTSPERYEAR, 0);
    EXPECT_EQ(loaded.Comments, "");
    EXPECT_EQ(back[0], 0);
    ASSERT_TRUE(SaveCase("kiv", folder_.Folder(), 1, "", blankId, results));
    blankId.ProductName = "Second save";
    ASSERT_TRUE(SaveCase("kiv", folder_.Folder(), 1, "", blankId, results));
    EXPECT_EQ(Records(), 1);
    LoadCase("kiv", folder_.Folder(), 1, "", loaded, back);
    EXPECT_EQ(loaded.ProductName, "Second save");
}

TEST_F(CaseTableTest, LongTextIsCutToItsFieldAndTheSaveSaysSo) {
    ExposureInputs in = Case("P-2");
    in.ProductName = std::string(40, 'x');
    ExposureResults results;
    ASSERT_TRUE(SaveCase("kiv", folder_.Folder(), 1, in.IdNumber, in, results));
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].caption, "Note");
    EXPECT_NE(ui_.Boxes()[0].text.find("cut to fit (fields 2)"), std::string::npos);
    EXPECT_EQ(ui_.Boxes()[0].text.find("not stored"), std::string::npos);
    ExposureInputs loaded;
    ExposureResults back;
    LoadCase("kiv", folder_.Folder(), 1, "P-2", loaded, back);
    EXPECT_EQ(loaded.ProductName, std::string(30, 'x'));
}

TEST_F(CaseTableTest, NumberTooLargeForItsFieldIsLeftBlankAndTheSaveSaysSo) {
    ExposureInputs in = Case("P-4");
    in.KowValue = std::numeric_limits<double>::infinity();  // no number field holds it
    ExposureResults results;
    ASSERT_TRUE(SaveCase("kiv", folder_.Folder(), 1, in.IdNumber, in, results));
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_NE(ui_.Boxes()[0].text.find("were not stored (fields 38)"), std::string::npos);
    ExposureInputs loaded;
    loaded.KowValue = 5;
    ExposureResults back;
    LoadCase("kiv", folder_.Folder(), 1, "P-4", loaded, back);
    EXPECT_EQ(loaded.KowValue, 0.0);
    EXPECT_EQ(loaded.MassUsedCentral, 30.5);
}

TEST_F(CaseTableTest, MissingTablesAreReported) {
    ExposureInputs in = Case("P-3");
    ExposureResults results;
    in.ProductName = "kept";
    LoadCase("none", folder_.Folder(), 1, "P-3", in, results);
    EXPECT_EQ(in.ProductName, "kept");
    EXPECT_FALSE(SaveCase("none", folder_.Folder(), 1, "P-3", in, results));
    ASSERT_EQ(ui_.Boxes().size(), 2u);
    EXPECT_EQ(ui_.Boxes()[0].text, "The case table " + folder_.File("none.dbf") +
                                       " could not be opened: there is no such file.");
    EXPECT_EQ(ui_.Boxes()[0].caption, "Error");
    EXPECT_EQ(ui_.Boxes()[1].text,
              "Unable to save file - SrcFile = none SrcDir = " + folder_.Folder());
}

// A save into both tables cut short is finished at the next start; a collecting table damaged
// meanwhile is named with its fault (not the program's working copy of it), stays as it was, and
// the kept case stays for a later start.
TEST_F(CaseTableTest, AKeptCaseIsNotFinishedIntoADamagedCollectingTable) {
    const std::string templates = std::string(OMBRIX_PROGRAM_DIR) + "/kiv/dbfiles/";
    std::filesystem::create_directories(folder_.File("data"));
    const std::string collecting = folder_.File("data/kiv.dbf");
    const std::string damaged(40, 'x');
    folder_.Write("data/kiv.dbf", damaged);
    ASSERT_TRUE(SaveCaseWhole(folder_.File("kivsave.dbf"), templates, true, "P-9", Case("P-9"),
                              ExposureResults()));
    ui_.ClearShown();
    EXPECT_FALSE(FinishSaveToBoth(folder_.File("kiv.dbf"), collecting, templates));
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    const std::string text = ui_.Boxes()[0].text;
    const std::string named = "The case could not be saved in " +
                              std::filesystem::weakly_canonical(collecting).string() +
                              ": it is not a KIV case table. It cannot be read as a table: ";
    EXPECT_EQ(text.rfind(named, 0), 0u) << text;
    EXPECT_EQ(folder_.Read("data/kiv.dbf"), damaged);
    EXPECT_TRUE(std::filesystem::exists(folder_.File("kivsave.dbf")));
}

// A whole save, for each way a table is found: none there, none but the memo file a stopped save
// of a new table left, one holding other cases, and one a save with `fresh` makes anew. The
// table read back holds what it should with every memo, and nothing staged is left beside it.
TEST_F(CaseTableTest, AWholeSaveLeavesTheTableWithTheCaseAndNothingBeside) {
    const std::string templates = std::string(OMBRIX_PROGRAM_DIR) + "/kiv/dbfiles/";
    const struct {
        const char* name;
        const char* table;
        bool strayMemo;
        bool fresh;
        std::vector<std::string> ids;
    } cases[] = {
        {"new table", "new.dbf", false, false, {"P-9"}},
        {"memo file left alone", "stray.dbf", true, false, {"P-9"}},
        {"table with other cases", "kiv.dbf", false, false, {"P-1", "P-2", "P-9"}},
        {"table made anew", "kiv.dbf", false, true, {"P-9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::copy_file(templates + "com.dbf", folder_.File("kiv.dbf"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(templates + "com.dbt", folder_.File("kiv.dbt"),
                                   std::filesystem::copy_options::overwrite_existing);
        for (const char* id : {"P-1", "P-2"})
            ASSERT_TRUE(SaveCase("kiv", folder_.Folder(), 1, id, Case(id), ExposureResults()));
        if (c.strayMemo)
            folder_.Write("stray.dbt", "a memo file of a table never made");
        ExposureInputs in = Case("P-9");
        in.Comments = "Saved whole";
        ASSERT_TRUE(
            SaveCaseWhole(folder_.File(c.table), templates, c.fresh, "P-9", in, ExposureResults()));
        const std::string table = std::string(c.table).substr(0, std::string(c.table).size() - 4);
        std::vector<std::string> ids;
        for (const StoredCase& stored : ListCases(table, folder_.Folder()))
            ids.insert(ids.begin(), stored.id);
        EXPECT_EQ(ids, c.ids);
        ExposureInputs loaded;
        ExposureResults results;
        LoadCase(table, folder_.Folder(), 1, "P-9", loaded, results);
        EXPECT_EQ(loaded.Comments, "Saved whole");
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Folder()))
            EXPECT_EQ(entry.path().filename().string().find(sys::kTemporaryMark),
                      std::string::npos);
        EXPECT_TRUE(ui_.Boxes().empty());
        std::filesystem::remove(folder_.File(c.table));
    }
}

TEST(CaseFile, ReadsTheValuesInFieldOrder) {
    consumer_test::TestFolder folder("consumer_case_file");
    // Whole lines after formatted values start at their first non-blank character.
    std::string text = "P-9\n   Garden spray\nUser Defined\nsprayedsurface\n3\n1\nPotential\n";
    for (int field = 8; field <= 31; ++field)
        text += std::to_string(field) + ".5\n";
    text += "\n   Chemical X\n";
    for (int field = 33; field <= 39; ++field)
        text += std::to_string(field) + "\n";
    text += "1111111231542467422744411\n1111111132442477422744411\n6\n14\n";
    for (int field = 44; field <= 61; ++field)
        text += "1e-" + std::to_string(field - 40) + "\n";
    folder.Write("case.cmi", text);
    ExposureInputs in;
    ExposureResults results;
    ResetCaseIdentity(in);  // no scenario chosen yet
    ASSERT_TRUE(OpenCaseFile(folder.File("case.cmi"), in, results));
    EXPECT_EQ(ScenarioChosen, 1);  // the opened case brings its scenario
    EXPECT_EQ(in.IdNumber, "P-9");
    EXPECT_EQ(in.ProductName, "Garden spray");
    EXPECT_EQ(in.ScenarioName, "User Defined");
    EXPECT_EQ(in.ScenarioKeyword, "sprayedsurface");
    EXPECT_EQ(in.AgeGroup, 3);  // the text file sets the age group itself
    EXPECT_EQ(in.ScenarioClass, 1);
    EXPECT_EQ(in.DoseType, "Potential");
    EXPECT_EQ(in.EVENTSPERYEAR, 8.5);
    EXPECT_EQ(in.SurfaceAreaHands, 31.5);
    EXPECT_EQ(in.ChemicalName, "Chemical X");
    EXPECT_EQ(in.MOLECWEIGHT, 33);
    EXPECT_EQ(in.PermeabilityCoefficient, 39);
    EXPECT_EQ(in.NonUseDayPattern, "1111111132442477422744411");
    EXPECT_EQ(in.ROOMOFUSE, 6);
    EXPECT_EQ(in.STARTTIME, 14);
    EXPECT_EQ(results[0], 1e-4);
    EXPECT_EQ(results[22], 1e-21);

    // A short file leaves the later values as they were, and says how far it was read.
    forms::ScriptedUi ui;
    folder.Write("short.cmi", "P-10\nShort\nLatex Paint\nappliedsurfacepaint\n1\nnot a number\n");
    in.ScenarioClass = 9;
    ASSERT_TRUE(OpenCaseFile(folder.File("short.cmi"), in, results));
    EXPECT_EQ(in.IdNumber, "P-10");
    EXPECT_EQ(in.AgeGroup, 1);
    EXPECT_EQ(in.ScenarioClass, 9);
    EXPECT_EQ(in.EVENTSPERYEAR, 8.5);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, folder.File("short.cmi") +
                                      " holds 5 of the 61 values of a case: value 6 is missing or "
                                      "is no number. The values after it were not read.");
    ui.ClearShown();

    // A whole line that ends the file without a line end: the reading ends after it, within the
    // text.
    const std::string cut = "1111111132442477422744411";
    folder.Write("cut.cmi", text.substr(0, text.find(cut) + cut.size()));
    ASSERT_TRUE(OpenCaseFile(folder.File("cut.cmi"), in, results));
    EXPECT_EQ(in.NonUseDayPattern, cut);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_NE(ui.Boxes()[0].text.find("holds 41 of the 61 values"), std::string::npos)
        << ui.Boxes()[0].text;
    ui.ClearShown();

    // "inf" or "nan" is no value: reading ends there as at any other text that is no number.
    for (const char* notFinite : {"inf", "-infinity", "nan", "1e999"}) {
        SCOPED_TRACE(notFinite);
        std::string hostile = text;
        hostile.replace(hostile.find("8.5\n"), 3, notFinite);
        folder.Write("hostile.cmi", hostile);
        in.EVENTSPERYEAR = 8.5;
        ASSERT_TRUE(OpenCaseFile(folder.File("hostile.cmi"), in, results));
        EXPECT_EQ(in.EVENTSPERYEAR, 8.5);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_NE(ui.Boxes()[0].text.find("holds 7 of the 61 values"), std::string::npos);
        ui.ClearShown();
    }
    ResetCaseIdentity(in);
    EXPECT_FALSE(OpenCaseFile(folder.File("missing.cmi"), in, results));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "The case file " + folder.File("missing.cmi") +
                                      " could not be opened: there is no such file.");
    EXPECT_EQ(ScenarioChosen, 0);  // nothing was opened
}

}  // namespace

namespace {

// The id of a process that has ended: what a stopped save's temporary names.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

// A case table may lie in any folder the person chose, among files of their own whose names end
// as a stopped save's temporaries do. Every way into the whole save (one table, both tables, the
// start's finishing of a stopped save into both) clears only what a save of that table left.
TEST_F(CaseTableTest, AWholeSaveClearsOnlyItsOwnTablesLeftovers) {
    const std::string templates = std::string(OMBRIX_PROGRAM_DIR) + "/kiv/dbfiles/";
    const std::string ended = std::to_string(EndedProcess());
    const std::string personsFile = folder_.File("chapter.doc.part" + ended);
    const std::string personsFolder = folder_.File("photos.part" + ended);
    const std::string stale = folder_.File("kiv.dbf" + std::string(sys::kTemporaryMark) + ended);
    const std::string data = folder_.File("data");
    std::filesystem::create_directories(data);
    const struct {
        const char* name;
        std::function<bool()> save;
    } paths[] = {
        {"one table",
         [&] {
             return SaveCaseWhole(folder_.File("kiv.dbf"), templates, false, "P-9", Case("P-9"),
                                  ExposureResults());
         }},
        {"both tables",
         [&] {
             return SaveCaseToBoth(folder_.File("kiv.dbf"), data + "/kiv.dbf", templates,
                                   Case("P-9"), ExposureResults());
         }},
        {"a stopped save into both finished",
         [&] {
             EXPECT_TRUE(SaveCaseWhole(folder_.File("kivsave.dbf"), templates, true, "P-9",
                                       Case("P-9"), ExposureResults()));
             return FinishSaveToBoth(folder_.File("kiv.dbf"), data + "/kiv.dbf", templates);
         }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        folder_.Write("chapter.doc.part" + ended, "the person's own chapter");
        std::filesystem::create_directories(personsFolder);
        folder_.Write("photos.part" + ended + "/holiday.jpg", "a picture");
        std::filesystem::create_directories(stale);
        folder_.Write("kiv.dbf" + std::string(sys::kTemporaryMark) + ended + "/kiv.dbf",
                      "a staged table of a stopped save");
        std::filesystem::create_symlink(folder_.File("kiv.dbt"), stale + "/kiv.dbt");
        ASSERT_TRUE(path.save());
        ExposureInputs loaded;
        ExposureResults back;
        LoadCase("kiv", folder_.Folder(), 1, "P-9", loaded, back);
        EXPECT_EQ(loaded.Comments, Case("P-9").Comments) << "the memo file the stage linked";
        EXPECT_TRUE(std::filesystem::exists(personsFile));
        EXPECT_TRUE(std::filesystem::exists(personsFolder + "/holiday.jpg"));
        EXPECT_FALSE(std::filesystem::exists(stale));
        std::vector<std::string> ids;
        for (const StoredCase& stored : ListCases("kiv", folder_.Folder()))
            ids.push_back(stored.id);
        EXPECT_EQ(ids, std::vector<std::string>({"P-9"}));
        EXPECT_TRUE(ui_.Boxes().empty());
        std::filesystem::remove(personsFile);
        std::filesystem::remove_all(personsFolder);
    }
}

namespace {

// The case the second program saves, and the folder of the table it saves into.
ExposureInputs SecondProgramsCase() {
    ExposureInputs in;
    ExposureResults results;
    ResetCaseIdentity(in);
    ResetExposureInputs(in, results);
    in.IdNumber = "P-B";
    in.ProductName = "Floor polish";
    in.Comments = "second program's case";
    return in;
}
const char* const kSecondSaveFolder = "OMBRIX_SECOND_SAVE_FOLDER";

// Answers boxes as the script does; the first "Note" (shown while a save is under way) starts a
// second program that saves into the same table (this test program, running the test below),
// and gives it time to finish before the box is answered.
class SecondSaveDuringNote : public forms::ScriptedUi {
  public:
    std::string folder;
    pid_t second = -1;

    int MessageBox(const std::string& text, const std::string& caption, forms::Buttons buttons,
                   forms::Icon icon) override {
        if (caption == "Note" && second < 0) {
            second = ::fork();
            if (second == 0) {
                ::setenv(kSecondSaveFolder, folder.c_str(), 1);
                ::execl("/proc/self/exe", "second", "--gtest_also_run_disabled_tests",
                        "--gtest_filter=CaseTableTogether.DISABLED_SecondProgramSaves", nullptr);
                ::_exit(127);
            }
            for (int i = 0; i < 100 && ::waitpid(second, &status_, WNOHANG) == 0; ++i)
                ::usleep(20000);
        }
        return ScriptedUi::MessageBox(text, caption, buttons, icon);
    }

    // The second program's outcome: true when it said it saved the case.
    bool SecondSaved() {
        if (second < 0 || (::waitpid(second, &status_, 0) != second && !WIFEXITED(status_)))
            return false;
        return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
    }

  private:
    int status_ = -1;
};

}  // namespace

// Run only as the second program of the test below.
TEST(CaseTableTogether, DISABLED_SecondProgramSaves) {
    const char* folder = std::getenv(kSecondSaveFolder);
    ASSERT_NE(folder, nullptr);
    forms::ScriptedUi ui;
    const ExposureInputs in = SecondProgramsCase();
    EXPECT_TRUE(SaveCaseWhole(std::string(folder) + "kiv.dbf",
                              std::string(OMBRIX_PROGRAM_DIR) + "/kiv/dbfiles/", false, in.IdNumber,
                              in, ExposureResults()));
}

// Two programs save into one table at once (the consumer model started by the main program and
// another copy started by hand share the data folder's table): a case either save says it saved
// is in the table afterwards, with its own comments.
TEST(CaseTableTogether, TwoSavesAtOnceKeepBothCases) {
    consumer_test::TestFolder folder("consumer_case_table_together");
    SecondSaveDuringNote ui;
    ui.folder = folder.Folder();
    const std::string templates = std::string(OMBRIX_PROGRAM_DIR) + "/kiv/dbfiles/";
    ExposureInputs first;
    ExposureResults results;
    ResetCaseIdentity(first);
    ResetExposureInputs(first, results);
    first.IdNumber = "P-A";
    first.ProductName = std::string(40, 'a');  // cut to its field: the save shows a note
    first.Comments = "first program's case";
    ASSERT_TRUE(SaveCaseWhole(folder.File("kiv.dbf"), templates, false, "P-A", first, results));
    ASSERT_TRUE(ui.SecondSaved());
    std::vector<std::string> ids;
    for (const StoredCase& stored : ListCases("kiv", folder.Folder()))
        ids.push_back(stored.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, std::vector<std::string>({"P-A", "P-B"}));
    for (const ExposureInputs& in : {first, SecondProgramsCase()}) {
        ExposureInputs loaded;
        ExposureResults back;
        LoadCase("kiv", folder.Folder(), 1, in.IdNumber, loaded, back);
        EXPECT_EQ(loaded.Comments, in.Comments) << in.IdNumber;
    }
}

namespace {

// Every file under the folder with its bytes (a folder as "<folder>"), to see that nothing was
// written.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        contents[path] = entry.is_directory() ? "<folder>" : consumer_test::FileBytes(path);
    }
    return contents;
}

}  // namespace

// A memo file that can take no memo, beside any table a save into both tables writes (the kept
// case, the table of the case saved last, the collecting table), stops the save before its first
// write: the message names the table, its memo file and what is wrong with it, and every file is
// as it was. Without the check the kept case and the table of the case saved last were written
// before the collecting table failed with no cause given.
TEST_F(CaseTableTest, ABadMemoFileOfAnyTableASaveWritesStopsItBeforeItsFirstWrite) {
    const std::string templates = std::string(OMBRIX_PROGRAM_DIR) + "/kiv/dbfiles/";
    const std::string data = folder_.File("data");
    const char* const tables[] = {"kivsave", "kiv", "data/kiv"};
    for (const char* damaged : tables) {
        for (const consumer_test::MemoDamage& damage : consumer_test::kMemoDamages) {
            SCOPED_TRACE(std::string(damaged) + ".dbt " + damage.name);
            std::filesystem::remove_all(folder_.Folder());
            std::filesystem::create_directories(data);
            for (const char* table : tables) {
                std::filesystem::copy_file(templates + "com.dbf", folder_.File(table) + ".dbf");
                std::filesystem::copy_file(templates + "com.dbt", folder_.File(table) + ".dbt");
            }
            const std::string memo = folder_.File(damaged) + ".dbt";
            std::filesystem::remove(memo);
            if (!damage.make(memo, templates + "com.dbt")) {
                std::printf("skipped: %s cannot be made here\n", damage.name);
                continue;
            }
            const auto before = FolderContents(folder_.Folder());
            ui_.ClearShown();
            EXPECT_FALSE(SaveCaseToBoth(folder_.File("kiv.dbf"), data + "/kiv.dbf", templates,
                                        Case("P-9"), ExposureResults()));
            EXPECT_EQ(FolderContents(folder_.Folder()), before);
            consumer_test::UndoUnopenable(memo);
            EXPECT_EQ(ui_.Boxes().size(), 1u);
            if (ui_.Boxes().empty())
                continue;
            const std::string text = ui_.Boxes()[0].text;
            const std::string named =
                "The case could not be saved in " +
                std::filesystem::canonical(folder_.File(damaged) + ".dbf").string() + ": ";
            EXPECT_EQ(text.rfind(named, 0), 0u) << text;
            EXPECT_NE(text.find(sys::FileNamePart(memo)), std::string::npos) << text;
            EXPECT_NE(text.find(damage.cause), std::string::npos) << text;
            EXPECT_EQ(ui_.Boxes()[0].caption, "Error");
        }
    }
}

namespace {

// The product name of the case stored under the id, as a load reads it.
std::string StoredProduct(const std::string& table, const std::string& id) {
    ExposureInputs loaded;
    ExposureResults results;
    const std::string name = sys::FileNamePart(table);
    LoadCase(name.substr(0, name.size() - 4), sys::FolderPart(table) + "/", 1, id, loaded, results);
    return loaded.ProductName;
}

}  // namespace

// A case read from a table (or saved there) and saved into it again after another program
// changed its row: both ways into the table (one table, both tables) refuse and write nothing,
// naming the case and what to do. A row this program saved itself, one nobody changed, and one
// taken away meanwhile are saved over.
TEST_F(CaseTableTest, ASaveOverARowAnotherProgramChangedSinceItWasReadIsRefused) {
    const std::string templates = std::string(OMBRIX_PROGRAM_DIR) + "/kiv/dbfiles/";
    const std::string data = folder_.File("data");
    std::filesystem::create_directories(data);
    const std::string collecting = data + "/kiv.dbf";
    const struct {
        const char* name;
        const char* table;  // the table read and saved into
        std::function<bool(const ExposureInputs&)> save;
    } paths[] = {
        {"one table", "data/kiv.dbf",
         [&](const ExposureInputs& in) {
             return SaveCaseWhole(collecting, templates, false, in.IdNumber, in, ExposureResults());
         }},
        {"both tables", "data/kiv.dbf",
         [&](const ExposureInputs& in) {
             return SaveCaseToBoth(folder_.File("kiv.dbf"), collecting, templates, in,
                                   ExposureResults());
         }},
    };
    // Between this program's read and its save: what another program does to the stored case.
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        bool refused;
        bool readWhileAbsent = false;  // this program read the table while it held no such case
    } others[] = {
        {"changed it",
         [&] {
             ExposureInputs other = Case("P-9");
             other.ProductName = "Other program's";
             ASSERT_TRUE(SaveCase("kiv", data + "/", 1, "P-9", other, ExposureResults()));
         },
         true},
        {"saved the case afresh where it was not",
         [&] {
             std::filesystem::remove(collecting);
             std::filesystem::copy_file(templates + "com.dbf", collecting);
             ExposureInputs other = Case("P-9");
             other.ProductName = "Other program's";
             ASSERT_TRUE(SaveCase("kiv", data + "/", 1, "P-9", other, ExposureResults()));
         },
         true, true},
        {"changed another case",
         [&] {
             ASSERT_TRUE(SaveCase("kiv", data + "/", 1, "P-2", Case("P-2"), ExposureResults()));
         },
         false},
        {"took the case away",
         [&] {
             std::filesystem::remove(collecting);
             std::filesystem::copy_file(templates + "com.dbf", collecting);
         },
         false},
        {"nothing", [] {}, false},
    };
    for (const auto& path : paths) {
        for (const auto& other : others) {
            SCOPED_TRACE(std::string(path.name) + "; another program " + other.name);
            std::filesystem::remove_all(data);
            std::filesystem::create_directories(data);
            std::filesystem::copy_file(templates + "com.dbf", collecting);
            std::filesystem::copy_file(templates + "com.dbt", data + "/kiv.dbt");
            std::filesystem::remove(folder_.File("kiv.dbf"));
            ASSERT_TRUE(SaveCase("kiv", data + "/", 1, "P-9", Case("P-9"), ExposureResults()));
            // This program reads the case, and saves it once (its own save is no change).
            ExposureInputs in;
            ExposureResults results;
            LoadCase("kiv", data + "/", 1, "P-9", in, results);
            ASSERT_EQ(in.IdNumber, "P-9");
            in.ProductName = "This program's first";
            ASSERT_TRUE(path.save(in));
            if (other.readWhileAbsent) {
                std::filesystem::remove(collecting);
                std::filesystem::copy_file(templates + "com.dbf", collecting);
                LoadCase("kiv", data + "/", 1, "P-9", in, results);
            }
            other.meanwhile();
            const auto before = FolderContents(folder_.Folder());
            ui_.ClearShown();
            in.ProductName = "This program's";
            EXPECT_EQ(path.save(in), !other.refused);
            if (!other.refused) {
                EXPECT_TRUE(ui_.Boxes().empty());
                EXPECT_EQ(StoredProduct(collecting, "P-9"), "This program's");
                continue;
            }
            EXPECT_EQ(FolderContents(folder_.Folder()), before);
            EXPECT_EQ(StoredProduct(collecting, "P-9"), "Other program's");
            EXPECT_EQ(ui_.Boxes().size(), 1u);
            if (ui_.Boxes().empty())
                continue;
            EXPECT_EQ(ui_.Boxes()[0].caption, "Error");
            EXPECT_EQ(ui_.Boxes()[0].text,
                      "The case could not be saved in " +
                          std::filesystem::canonical(collecting).string() +
                          ": the case P-9 stored there was changed by another program since it "
                          "was read here, and saving would replace that change. Open the case "
                          "again to see it as it is now stored, or give this case another id on "
                          "the Introduction page to keep both.");
        }
    }
}
