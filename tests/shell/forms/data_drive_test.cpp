// The data-folder form: choosing a folder, refusing the backup folder and unwritable folders,
// seeding a folder from orig\, keeping an outdated table aside, and the refuse paths.
#include "shell/data_drive.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <set>

#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/globals.h"
#include "scenario/table_set.h"
#include "shell/startup.h"
#include "tests/platform/sys/temp_folder.h"
#include "tests/shell/forms/program_folder.h"
#include "tests/support/kill_at_write.h"
#include "tests/support/unwritable_folders.h"

namespace {

// A started program in a fresh folder with its data folder results/ and the form shown.
class DataDriveFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(RunStartupWork());
        ui.ClearShown();
        form.DriveMode = "DATA";
        form.FormActivate();
    }

    std::string Results() const { return program.path() + "/results/"; }
    // A folder of the person's, outside the program folder.
    std::string Folder(const std::string& name) {
        std::string folder = elsewhere / name;
        sys::MakeFolder(folder);
        return folder + "/";
    }
    void Choose(const std::string& folder) {
        ui.AnswerNextDialog(folder + "nyr01.dbf");
        form.ChangeFolderClick();
    }
    void PutTable(const std::string& folder, const std::string& memo) {
        ASSERT_TRUE(sys::WriteWholeFile(folder + "nyr01.dbf", FileText(program / "nyr01.dbf")));
        ASSERT_TRUE(sys::WriteWholeFile(folder + "nyr01.dbt", memo));
    }

    ProgramFolderCopy program;
    TempFolder elsewhere;
    forms::ScriptedUi ui;
    TDataDriveForm form;
};

TEST_F(DataDriveFormTest, ActivationShowsTheCurrentFolder) {
    EXPECT_EQ(form.Caption(), "Change the Data Drive");
    EXPECT_EQ(form.CurFolder->Text(), Results());
    EXPECT_EQ(form.FolderAtActivation(), Results());
}

TEST_F(DataDriveFormTest, EmptyFolderIsProbedAndSeededFromTheBackup) {
    std::string empty = Folder("empty");
    Choose(empty);
    EXPECT_EQ(form.CurFolder->Text(), empty);
    EXPECT_FALSE(sys::FileExists(empty + "tmpfile.tst")) << "the probe file is removed";
    EXPECT_EQ(DataFolder, Results()) << "nothing changes before Save";

    form.SaveChangesClick();
    EXPECT_EQ(DataFolder, empty);
    EXPECT_EQ(FileText(program / "data.drv"), empty + "\n");
    EXPECT_EQ(FileText(empty + "nyr01.dbf"), FileText(program / "orig/nyr01.dbf"));
    EXPECT_EQ(FileText(empty + "nyr01.dbt"), FileText(program / "orig/nyr01.dbt"));
    EXPECT_EQ(Tables().PmnTable.NativeFileName(), empty + "nyr01.dbf");
    EXPECT_EQ(form.ModalResult(), forms::mrOk);
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(DataDriveFormTest, FolderWithACurrentTableIsUsedAsItIs) {
    std::string own = Folder("own");
    PutTable(own, FileText(program / "nyr01.dbt"));
    SetFileDate(own + "nyr01.dbf", 2002, 1, 17);
    std::string before = FileText(own + "nyr01.dbf");
    Choose(own);
    form.SaveChangesClick();
    EXPECT_EQ(DataFolder, own);
    EXPECT_EQ(FileText(own + "nyr01.dbf"), before);
    EXPECT_FALSE(sys::FileExists(own + "nyr01_old.dbf"));
    EXPECT_TRUE(ui.Boxes().empty());
}

// A table dated before 17 January 2002 is replaced, but kept under a backup name.
TEST_F(DataDriveFormTest, OutdatedTableIsKeptAsideAndReplaced) {
    std::string old = Folder("old");
    PutTable(old, "old memo");
    SetFileDate(old + "nyr01.dbf", 2002, 1, 16);
    ASSERT_TRUE(sys::WriteWholeFile(old + "nyr01_old.dbf", "an earlier backup"));
    Choose(old);
    form.SaveChangesClick();
    EXPECT_EQ(DataFolder, old);
    EXPECT_EQ(FileText(old + "nyr01.dbt"), FileText(program / "orig/nyr01.dbt"));
    EXPECT_EQ(FileText(old + "nyr01_old2.dbt"), "old memo");
    EXPECT_TRUE(sys::FileExists(old + "nyr01_old2.dbf"));
    EXPECT_EQ(FileText(old + "nyr01_old.dbf"), "an earlier backup");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Note");
    EXPECT_NE(ui.Boxes()[0].text.find("nyr01_old2.dbf"), std::string::npos);
}

TEST_F(DataDriveFormTest, BackupFolderIsRefusedInAnySpelling) {
    for (std::string spelling : {program / "orig/", program / "results/../orig/"}) {
        ui.ClearShown();
        Choose(spelling);
        EXPECT_EQ(form.CurFolder->Text(), Results()) << spelling;
        ASSERT_FALSE(ui.Boxes().empty()) << spelling;
        EXPECT_EQ(ui.Boxes()[0].text,
                  "This directory is reserved for base data and cannot be used.\nReverting back "
                  "to last directory.");
    }
}

// A folder of the program's own would take the person's cases among the files the suite reads:
// the write guard refuses it by the table's name, and the folder stays as it was.
TEST_F(DataDriveFormTest, AFolderOfTheProgramIsRefused) {
    for (std::string folder : {program.path() + "/", program / "kiv/", program / "help/"}) {
        SCOPED_TRACE(folder);
        sys::MakeFolder(folder);
        ui.ClearShown();
        Choose(folder);
        EXPECT_EQ(form.CurFolder->Text(), Results());
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, "Error");
        EXPECT_EQ(ui.Boxes()[0].text.rfind(sys::NativePath(folder + "nyr01.dbf") + " is in the "
                                                                                   "program folder",
                                           0),
                  0u)
            << ui.Boxes()[0].text;
    }
}

TEST_F(DataDriveFormTest, UnwritableFolderAndCancelledDialogKeepTheFolder) {
    Choose(elsewhere / "no/such/folder/");
    EXPECT_EQ(form.CurFolder->Text(), Results());
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Error");
    EXPECT_EQ(ui.Boxes()[0].text,
              "Selection of new location failed: the folder " + elsewhere / "no/such/folder" +
                  " does not exist.\nSelect the \"Create New Folder\" button in order to "
                  "create a new folder.");

    ui.ClearShown();
    form.ChangeFolderClick();  // the dialog is cancelled
    EXPECT_EQ(form.CurFolder->Text(), Results());
    EXPECT_TRUE(ui.Boxes().empty());
}

// Whether the folder chosen takes files is tried without touching a file of the person's there,
// whatever its name; the folder is then used as any other.
TEST_F(DataDriveFormTest, TheWriteProbeLeavesThePersonsFilesAlone) {
    std::string folder = Folder("letters");
    ASSERT_TRUE(sys::WriteWholeFile(folder + "tmpfile.tst", "the person's own notes"));
    form.show();
    ui.AnswerNextDialog(folder + "nyr01.dbf");
    QTest::mouseClick(form.ChangeFolder, Qt::LeftButton);
    EXPECT_EQ(form.CurFolder->Text(), folder);
    EXPECT_EQ(FileText(folder + "tmpfile.tst"), "the person's own notes");
    EXPECT_EQ(sys::ListFolder(folder), std::vector<std::string>{"tmpfile.tst"});
    EXPECT_TRUE(ui.Boxes().empty());
}

// When the backup cannot seed the folder nothing is committed, and a table kept aside is put
// back under its own name.
TEST_F(DataDriveFormTest, FailedCopyChangesNothing) {
    std::string old = Folder("old");
    PutTable(old, "old memo");
    SetFileDate(old + "nyr01.dbf", 2001, 6, 1);
    sys::DeleteFile(program / "orig/nyr01.dbt");
    std::string driveFile = FileText(program / "data.drv");
    Choose(old);
    form.SaveChangesClick();
    EXPECT_EQ(DataFolder, Results());
    EXPECT_EQ(FileText(program / "data.drv"), driveFile);
    EXPECT_EQ(FileText(old + "nyr01.dbt"), "old memo");
    EXPECT_FALSE(sys::FileExists(old + "nyr01_old.dbf"));
    EXPECT_EQ(Tables().PmnTable.NativeFileName(), Results() + "nyr01.dbf");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Error");
    EXPECT_EQ(ui.Boxes()[0].text, "Error copying data files to new location.\nThe file " +
                                      program / "orig/nyr01.dbt" +
                                      " could not be read: there is no such file.\nThe data "
                                      "folder was not changed.");
}

// A folder the data cannot go to is named with the cause the disk shows, through the buttons: one
// that takes no new files is refused when it is chosen, one on a full disk when the table copied
// into it does not fit; the data folder stays as it was.
TEST_F(DataDriveFormTest, AFolderTheDataCannotGoToIsNamedWithTheCause) {
    form.show();
    const std::string driveFile = FileText(program / "data.drv");
    test_support::ForEachUnwritableFolder(
        elsewhere.path(), [&](const std::string& folder, const std::string& cause) {
            const bool fullDisk = cause.find(" is full") != std::string::npos;
            ui.ClearShown();
            ui.AnswerNextDialog(folder + "/nyr01.dbf");
            QTest::mouseClick(form.ChangeFolder, Qt::LeftButton);
            if (fullDisk) {
                ASSERT_EQ(form.CurFolder->Text(), folder + "/") << "an empty file still fits";
                QTest::mouseClick(form.SaveChanges, Qt::LeftButton);
            }
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].text,
                      fullDisk ? "Error copying data files to new location.\nThe file " + folder +
                                     "/nyr01.dbt could not be written: " + cause +
                                     ".\nThe data folder was not changed."
                               : "Selection of new location failed: " + cause +
                                     ".\nSelect the \"Create New Folder\" button in order to "
                                     "create a new folder.");
            EXPECT_EQ(DataFolder, Results());
            EXPECT_EQ(FileText(program / "data.drv"), driveFile);
            std::vector<std::string> left = sys::ListFolder(folder);
            std::erase(left, ".filler");  // what fills the full disk
            EXPECT_TRUE(left.empty()) << left[0];
        });
}

TEST_F(DataDriveFormTest, TableThatWillNotOpenIsNotCommitted) {
    std::string bad = Folder("bad");
    ASSERT_TRUE(sys::WriteWholeFile(bad + "nyr01.dbf", "not a table"));
    std::string driveFile = FileText(program / "data.drv");
    Choose(bad);
    form.SaveChangesClick();
    EXPECT_EQ(DataFolder, Results());
    EXPECT_EQ(FileText(program / "data.drv"), driveFile);
    EXPECT_TRUE(Tables().PmnTable.IsOpen());
    EXPECT_EQ(Tables().PmnTable.NativeFileName(), Results() + "nyr01.dbf");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_NE(ui.Boxes()[0].text.find("could not be opened"), std::string::npos);
}

TEST_F(DataDriveFormTest, ExitWithoutSavingAfterAChangeKeepsEverything) {
    std::string driveFile = FileText(program / "data.drv");
    Choose(Folder("elsewhere"));
    form.ExitNoSaveClick();
    EXPECT_EQ(DataFolder, Results());
    EXPECT_EQ(FileText(program / "data.drv"), driveFile);
    EXPECT_FALSE(sys::FileExists(program / "elsewhere/nyr01.dbf"));
}

// A process id that belonged to a process that has ended.
pid_t EndedProcess() {
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// What a change of the data folder stopped by a kill leaves in the folder chosen, and what the
// next change to the same folder, pressed through the form, makes of it. The outdated case's
// table and memo file are never parted and never replaced; temporaries of the stopped change go.
TEST_F(DataDriveFormTest, AChangeStoppedHalfWayIsCompletedByTheNextChange) {
    struct Left {
        const char* what;
        // The files left, by name: "<old table>" and "<old memo>" stand for the outdated case.
        std::vector<std::pair<std::string, std::string>> files;
        bool committed;
        // The files afterwards, by name; "<pristine table>" and "<pristine memo>" for orig\'s.
        std::vector<std::pair<std::string, std::string>> after;
    };
    const std::string oldTable = FileText(program / "nyr01.dbf") + "outdated";
    const std::string oldMemo(12800, 'm');
    const std::string part = std::string(sys::kTemporaryMark) + std::to_string(EndedProcess());
    // Another program's temporary name, of a process that ended: a name a person may give too.
    const std::string othersPart = ".part" + std::to_string(EndedProcess());
    const std::vector<Left> rows = {
        {"kept aside up to its memo file, with the temporaries of a stopped seeding",
         {{"nyr01_old.dbf", "<old table>"},
          {"nyr01.dbt", "<old memo>"},
          {"nyr01.dbt" + part, "<pristine memo>"},
          {"nyr01.dbf" + part + part, "half a table"}},
         true,
         {{"nyr01.dbf", "<pristine table>"},
          {"nyr01.dbt", "<pristine memo>"},
          {"nyr01_old.dbf", "<old table>"},
          {"nyr01_old.dbt", "<old memo>"}}},
        {"put back up to its memo file",
         {{"nyr01.dbf", "<old table>"}, {"nyr01_old.dbt", "<old memo>"}},
         true,
         {{"nyr01.dbf", "<pristine table>"},
          {"nyr01.dbt", "<pristine memo>"},
          {"nyr01_old.dbf", "<old table>"},
          {"nyr01_old.dbt", "<old memo>"}}},
        {"kept aside and seeded up to the pristine memo file",
         {{"nyr01_old.dbf", "<old table>"},
          {"nyr01_old.dbt", "<old memo>"},
          {"nyr01.dbt", "<pristine memo>"}},
         true,
         {{"nyr01.dbf", "<pristine table>"},
          {"nyr01.dbt", "<pristine memo>"},
          {"nyr01_old.dbf", "<old table>"},
          {"nyr01_old.dbt", "<old memo>"}}},
        {"a table kept aside earlier without its memo file, beside a stopped seeding's",
         {{"nyr01_old.dbf", "<old table>"}, {"nyr01.dbt", "<pristine memo>"}},
         true,
         {{"nyr01.dbf", "<pristine table>"},
          {"nyr01.dbt", "<pristine memo>"},
          {"nyr01_old.dbf", "<old table>"}}},
        {"a memo file that no table in the folder claims",
         {{"nyr01.dbt", "<old memo>"}},
         false,
         {{"nyr01.dbt", "<old memo>"}}},
        {"a file of the person's named as a temporary is, beside a stopped seeding's",
         {{"chapter" + part, "the person's own text"}, {"nyr01.dbf" + part, "half a table"}},
         true,
         {{"nyr01.dbf", "<pristine table>"},
          {"nyr01.dbt", "<pristine memo>"},
          {"chapter" + part, "the person's own text"}}},
        {"a file of the person's named as another program's temporary of the table",
         {{"nyr01.dbf" + othersPart, "the person's own file"},
          {"nyr01.dbf" + part, "half a table"}},
         true,
         {{"nyr01.dbf", "<pristine table>"},
          {"nyr01.dbt", "<pristine memo>"},
          {"nyr01.dbf" + othersPart, "the person's own file"}}},
        {"two tables without memo files beside the memo file",
         {{"nyr01_old.dbf", "an earlier backup"},
          {"nyr01_old2.dbf", "<old table>"},
          {"nyr01.dbt", "<old memo>"}},
         false,
         {{"nyr01_old.dbf", "an earlier backup"},
          {"nyr01_old2.dbf", "<old table>"},
          {"nyr01.dbt", "<old memo>"}}},
    };
    auto bytes = [&](const std::string& stand) {
        if (stand == "<old table>")
            return oldTable;
        if (stand == "<old memo>")
            return oldMemo;
        if (stand == "<pristine table>")
            return FileText(program / "orig/nyr01.dbf");
        if (stand == "<pristine memo>")
            return FileText(program / "orig/nyr01.dbt");
        return stand;
    };
    int n = 0;
    for (const Left& left : rows) {
        SCOPED_TRACE(left.what);
        const std::string folder = Folder("left" + std::to_string(++n));
        for (const auto& [name, stand] : left.files) {
            ASSERT_TRUE(sys::WriteWholeFile(folder + name, bytes(stand)));
            if (stand == "<old table>")
                SetFileDate(folder + name, 2001, 6, 1);
        }
        const std::string before = DataFolder;
        ui.ClearShown();
        form.show();
        form.FormShow();
        form.FormActivate();
        ui.AnswerNextDialog(folder + "nyr01.dbf");
        QTest::mouseClick(form.ChangeFolder, Qt::LeftButton);
        ASSERT_EQ(form.CurFolder->Text(), folder);
        QTest::mouseClick(form.SaveChanges, Qt::LeftButton);
        EXPECT_EQ(DataFolder, left.committed ? folder : before);
        std::set<std::string> names;
        for (const auto& [name, stand] : left.after) {
            names.insert(name);
            EXPECT_EQ(FileText(folder + name), bytes(stand)) << name;
        }
        EXPECT_EQ(NamesIn(folder), names);
        if (!left.committed) {
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(
                ui.Boxes()[0].text.rfind("The folder holds " + folder + "nyr01.dbt without", 0), 0u)
                << ui.Boxes()[0].text;
        }
    }
}

// The change to a folder with an outdated table, killed before each of its writes in turn, then
// made again through the form after a new start: the outdated case is kept aside once with its
// memo file, and the change that completes it says where, as a change that was never stopped
// does. Also when the case's memo file holds no memo, byte for byte the pristine one: left behind
// the kept table at a kill, it is still the kept table's own.
TEST_F(DataDriveFormTest, AChangeAfterAStopSaysWhereTheOutdatedTableWasKept) {
    if (!killtest::WritesCanBeCounted())
        GTEST_SKIP() << "the writes of a process are counted on x86-64 only";
    for (const std::string& memo :
         {std::string("old memo"), FileText(program / "orig/nyr01.dbt")}) {
        SCOPED_TRACE(memo == "old memo" ? "a memo file with memos" : "the pristine memo file");
        const std::string folder = Folder("old");
        auto layOut = [&] {
            ResetShellState();
            ASSERT_TRUE(sys::WriteWholeFile(program / "data.drv", Results() + "\n"));
            ASSERT_TRUE(RunStartupWork());
            std::filesystem::remove_all(folder);
            ASSERT_TRUE(sys::MakeFolder(folder));
            PutTable(folder, memo);
            SetFileDate(folder + "nyr01.dbf", 2001, 6, 1);
        };
        auto change = [&] { ::_exit(CommitDataFolder(folder).committed ? 0 : 5); };
        const std::vector<std::string> roots = {program.path(), folder};
        layOut();
        const killtest::KillOutcome full = killtest::RunKilledAtWrite(change, 0, roots);
        ASSERT_EQ(full.exitCode, 0);
        for (int n = 1; n <= full.writes; ++n) {
            layOut();
            const killtest::KillOutcome killed = killtest::RunKilledAtWrite(change, n, roots);
            SCOPED_TRACE("killed at write " + std::to_string(n) + " (" + killed.lastWrite + ")");
            ASSERT_TRUE(killed.killed);
            ResetShellState();
            ASSERT_TRUE(RunStartupWork());
            ui.ClearShown();
            form.FormActivate();
            Choose(folder);
            form.SaveChangesClick();
            EXPECT_EQ(DataFolder, folder);
            EXPECT_EQ(FileText(folder + "nyr01_old.dbf"), FileText(program / "nyr01.dbf"));
            EXPECT_EQ(FileText(folder + "nyr01_old.dbt"), memo);
            EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"nyr01.dbf", "nyr01.dbt",
                                                              "nyr01_old.dbf", "nyr01_old.dbt"}));
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].caption, "Note");
            EXPECT_NE(ui.Boxes()[0].text.find("It was kept as nyr01_old.dbf"), std::string::npos)
                << ui.Boxes()[0].text;
        }
    }
}

// A start whose data folder holds a memo file without its table restores no pristine table over
// it: it says why and offers another folder.
TEST_F(DataDriveFormTest, AStartNeverRestoresOverAMemoFileWithoutItsTable) {
    const std::string memo = Results() + "nyr01.dbt";
    const std::string kept(12800, 'm');
    ResetShellState();
    ASSERT_TRUE(sys::DeleteFile(Results() + "nyr01.dbf"));
    ASSERT_TRUE(sys::WriteWholeFile(memo, kept));
    ui.ClearShown();
    ui.AnswerNextBox(forms::mrCancel);
    EXPECT_FALSE(RunStartupWork());
    EXPECT_EQ(FileText(memo), kept);
    EXPECT_FALSE(sys::FileExists(Results() + "nyr01.dbf"));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text.rfind("The folder holds " + memo + " without", 0), 0u)
        << ui.Boxes()[0].text;
}

}  // namespace
