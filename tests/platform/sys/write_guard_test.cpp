// The one check of every file a person names to be written: each kind of file the suite reads is
// refused by name, however it is spelled; other files, and the data folder's other files, pass.
#include "platform/sys/write_guard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "tests/platform/sys/temp_folder.h"
#include "tests/support/protected_files.h"

namespace {

namespace fs = std::filesystem;

// A program folder with its default data folder results/ inside, and another folder outside it.
class WriteGuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousRoot_ = sys::ProgramRoot();
        sys::SetProgramRoot(program.path());
        fs::create_directories(program / "results");
        fs::create_directories(elsewhere / "cases");
    }
    void TearDown() override { sys::SetProgramRoot(previousRoot_); }

    static bool Refused(const std::string& path, sys::WriteUse use = sys::WriteUse::Replace) {
        return !sys::WriteRefusal(path, use).empty();
    }

    TempFolder program;
    TempFolder elsewhere;
    std::string previousRoot_;
};

TEST_F(WriteGuardTest, EveryFileTheSuiteReadsIsRefusedByName) {
    for (const test_support::ProtectedFile& file :
         test_support::MakeProtectedFiles(program.path(), program / "results")) {
        SCOPED_TRACE(file.kind);
        EXPECT_EQ(sys::WriteRefusal(file.path).rfind(file.path, 0), 0u)
            << sys::WriteRefusal(file.path);
        // A case table may be updated in the data folder (its layout is checked by the writer),
        // never in the rest of the program folder.
        const bool dataFolder = file.path.rfind(program / "results/", 0) == 0;
        EXPECT_EQ(Refused(file.path, sys::WriteUse::CaseTable), !dataFolder);
    }
}

TEST_F(WriteGuardTest, OtherSpellingsOfAProtectedFileAreRefusedToo) {
    test_support::MakeProtectedFiles(program.path(), program / "results");
    fs::create_symlink(program / "envrel.wpd", elsewhere / "link.wpd");
    fs::create_directory_symlink(program / "help", elsewhere / "help-link");
    sys::SetWorkingFolder(program / "results");
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"another letter case", program / "ENVREL.WPD"},
        {"through ..", program / "results/../envrel.wpd"},
        {"relative to the working folder", "../kiv/kiv.wpd"},
        {"backslashes", program / "help\\KIV_Contents.html"},
        {"a link to a template", elsewhere / "link.wpd"},
        {"through a linked folder", elsewhere / "help-link/KIV_Contents.html"},
        {"a new file in the program folder", program / "new.pdf"},
        {"a new file in a new folder of the program folder", program / "new/folder/x.pdf"},
        {"a data folder's table in another letter case", program / "results/NYR01.DBF"},
        {"a table anywhere", ""},
    };
    ASSERT_TRUE(sys::WriteWholeFile(elsewhere / "cases/mine.dbf", "table"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Refused(c.path.empty() ? elsewhere / "cases/mine.dbf" : c.path));
    }
    sys::SetWorkingFolder(program.path());
}

TEST_F(WriteGuardTest, OrdinaryFilesPass) {
    test_support::MakeProtectedFiles(program.path(), program / "results");
    ASSERT_TRUE(sys::WriteWholeFile(elsewhere / "old report.wpd", "old"));
    for (const std::string& path :
         {elsewhere / "report.pdf", elsewhere / "old report.wpd", elsewhere / "cases/new.dbf",
          program / "results/report.wpd", program / "results/reports/case.pdf",
          program / "results/new.dbf"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(sys::WriteRefusal(path), "");
        EXPECT_EQ(sys::WriteRefusal(path, sys::WriteUse::CaseTable), "");
    }
}

// The data folder data.drv names may lie within the program folder too; the program folder itself
// named as the data folder frees nothing.
TEST_F(WriteGuardTest, TheDataFolderDataDriveNamesMayBeWritten) {
    fs::create_directories(program / "mydata");
    ASSERT_TRUE(sys::WriteWholeFile(program / "data.drv", program / "mydata/\n"));
    EXPECT_EQ(sys::WriteRefusal(program / "mydata/report.pdf"), "");
    ASSERT_TRUE(sys::WriteWholeFile(program / "mydata/nyr01.dbf", "table"));
    EXPECT_TRUE(Refused(program / "mydata/nyr01.dbf"));
    ASSERT_TRUE(sys::WriteWholeFile(program / "data.drv", program.path() + "/\n"));
    EXPECT_TRUE(Refused(program / "report.pdf"));
    EXPECT_TRUE(Refused(program / "mydata/report.pdf"));
}

}  // namespace
