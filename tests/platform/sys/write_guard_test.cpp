// The one check of every file a person names to be written: each kind of file the suite reads is
// refused by name, however it is spelled; other files, and the data folder's other files, pass.
#include "platform/sys/write_guard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "tests/platform/sys/temp_folder.h"
#include "tests/support/mounts.h"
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

// The file itself is judged, whatever name reaches it: a second name (a hard link) of any file the
// suite reads, a symbolic link to one, and a link to no file yet that leads into the program
// folder (its writer would create the file there). In the data folder a new file may be made and
// a case table updated, however it is reached; never a file of the rest of the program folder.
TEST_F(WriteGuardTest, HardLinksAndDanglingLinksToProtectedFilesAreRefused) {
    const std::vector<test_support::ProtectedFile> files =
        test_support::MakeProtectedFiles(program.path(), program / "results");
    int number = 0;
    for (const test_support::ProtectedFile& file : files) {
        const bool dataFolder = file.path.rfind(program / "results/", 0) == 0;
        for (const std::string& kind : test_support::kLinkKinds) {
            SCOPED_TRACE(file.kind + " through " + kind);
            const std::string name =
                test_support::MakeNameOfKind(kind, file.path, elsewhere / "cases", ++number);
            const bool newFile = kind == "a link to a new file beside it";
            const std::string refusal = sys::WriteRefusal(name);
            if (newFile && dataFolder) {
                EXPECT_EQ(refusal, "");
            } else {
                EXPECT_EQ(refusal.rfind(name + " ", 0), 0u) << refusal;
            }
            EXPECT_EQ(Refused(name, sys::WriteUse::CaseTable), !dataFolder);
        }
    }
}

// A second name in the data folder of a file of the program folder is no case table to update.
TEST_F(WriteGuardTest, AHardLinkInTheDataFolderToAProgramFileIsRefusedForACase) {
    test_support::MakeProtectedFiles(program.path(), program / "results");
    fs::create_hard_link(program / "nyr01.dbf", program / "results/cases.dbf");
    EXPECT_EQ(sys::WriteRefusal(program / "results/cases.dbf", sys::WriteUse::CaseTable),
              program / "results/cases.dbf" + " is the file " + program / "nyr01.dbf" +
                  " under another name, a file the programs read, and may not be written.");
}

TEST_F(WriteGuardTest, OrdinaryFilesPass) {
    test_support::MakeProtectedFiles(program.path(), program / "results");
    ASSERT_TRUE(sys::WriteWholeFile(elsewhere / "old report.wpd", "old"));
    // Links among the person's own files, and a link to no file yet outside the program folder.
    fs::create_hard_link(elsewhere / "old report.wpd", elsewhere / "second name.wpd");
    fs::create_symlink(elsewhere / "old report.wpd", elsewhere / "link.wpd");
    fs::create_symlink(elsewhere / "cases/to be.pdf", elsewhere / "dangling.pdf");
    fs::create_symlink(program / "results/to be.pdf", elsewhere / "into the data folder.pdf");
    for (const std::string& path :
         {elsewhere / "report.pdf", elsewhere / "old report.wpd", elsewhere / "cases/new.dbf",
          program / "results/report.wpd", program / "results/reports/case.pdf",
          program / "results/new.dbf", elsewhere / "second name.wpd", elsewhere / "link.wpd",
          elsewhere / "dangling.pdf", elsewhere / "into the data folder.pdf"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(sys::WriteRefusal(path), "");
        EXPECT_EQ(sys::WriteRefusal(path, sys::WriteUse::CaseTable), "");
    }
}

// The program folder reached by a second path (mounted again elsewhere): a new name is judged by
// the folder it would be made in, so it is refused in the program folder and its folders as it is
// by the first path, and a new file in the data folder within it may be made all the same.
TEST_F(WriteGuardTest, ANewNameReachedThroughASecondPathToTheProgramFolderIsRefused) {
    test_support::MakeProtectedFiles(program.path(), program / "results");
    fs::create_directories(elsewhere / "mirror");
    const test_support::BindMount mirror(program.path(), elsewhere / "mirror");
    if (!mirror.Mounted())
        GTEST_SKIP() << "no folder can be mounted again here (the test runs as root in CI)";
    const struct {
        const char* name;
        std::string path;
        bool refused;
    } cases[] = {
        {"a new file in the program folder", elsewhere / "mirror/NEW_PAGE.pdf", true},
        {"a new page in its help folder", elsewhere / "mirror/help/NEW_PAGE.html", true},
        {"a new file in a new folder of it", elsewhere / "mirror/new/folder/x.pdf", true},
        {"an existing help page", elsewhere / "mirror/help/KIV_Contents.html", true},
        {"a new file in the data folder within it", elsewhere / "mirror/results/report.pdf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string refusal = sys::WriteRefusal(c.path);
        EXPECT_EQ(!refusal.empty(), c.refused) << refusal;
        if (c.refused) {
            EXPECT_EQ(refusal.rfind(c.path + " ", 0), 0u) << refusal;
        }
        EXPECT_EQ(Refused(c.path, sys::WriteUse::CaseTable), c.refused);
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
