// A print to a PDF file replaces the name it was given and never writes into the file behind it:
// a second name of the file (a hard link), the file a symbolic link leads to, a link to no file
// yet; a job that does not finish leaves the file as it was.
#include "platform/print/print_job.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/sys/files.h"
#include "tests/platform/sys/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
    return sys::ReadWholeFile(path).value_or("<missing>");
}

bool PrintOnePage(const std::string& path) {
    std::unique_ptr<print::PrintJob> job = print::PrintJob::ToPdf(path, "Page", 72);
    if (!job->Begin())
        return false;
    job->TextOut(10, 10, "one page");
    return job->End();
}

// The names a person could give, each made in the folder beside a table "table.dbf" that must
// keep its bytes; the name printed to, and the file that stood there before when there was one.
struct Name {
    const char* kind;
    std::function<std::string(const TempFolder&)> make;
};

const Name kNames[] = {
    {"a new name", [](const TempFolder& f) { return f / "new.pdf"; }},
    {"an old report",
     [](const TempFolder& f) {
         sys::WriteWholeFile(f / "old.pdf", "old report");
         return f / "old.pdf";
     }},
    {"a hard link to the table",
     [](const TempFolder& f) {
         fs::create_hard_link(f / "table.dbf", f / "report.pdf");
         return f / "report.pdf";
     }},
    {"a symbolic link to the table",
     [](const TempFolder& f) {
         fs::create_symlink(f / "table.dbf", f / "report.pdf");
         return f / "report.pdf";
     }},
    {"a link to no file yet",
     [](const TempFolder& f) {
         fs::create_symlink(f / "sub/created.pdf", f / "report.pdf");
         return f / "report.pdf";
     }},
};

TEST(PrintToPdf, TheNameIsReplacedNeverTheFileBehindIt) {
    for (const Name& name : kNames) {
        SCOPED_TRACE(name.kind);
        TempFolder folder;
        fs::create_directory(folder / "sub");
        ASSERT_TRUE(sys::WriteWholeFile(folder / "table.dbf", "the scenario table"));
        const std::string path = name.make(folder);
        ASSERT_TRUE(PrintOnePage(path));
        EXPECT_EQ(Bytes(folder / "table.dbf"), "the scenario table");
        EXPECT_FALSE(fs::exists(folder / "sub/created.pdf"));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(Bytes(path).rfind("%PDF", 0), 0u);
        // The table, its folder and the file printed: no temporary is left.
        EXPECT_EQ(sys::ListFolder(folder.path()).size(), 3u);
    }
}

// A job that is dropped, or never ended, leaves the file named as it was and no temporary.
TEST(PrintToPdf, AnUnfinishedJobLeavesTheFileAsItWas) {
    for (bool abort : {true, false}) {
        SCOPED_TRACE(abort ? "aborted" : "dropped");
        TempFolder folder;
        ASSERT_TRUE(sys::WriteWholeFile(folder / "old.pdf", "old report"));
        {
            std::unique_ptr<print::PrintJob> job =
                print::PrintJob::ToPdf(folder / "old.pdf", "Page", 72);
            ASSERT_TRUE(job->Begin());
            job->TextOut(10, 10, "half a page");
            if (abort)
                job->Abort();
        }
        EXPECT_EQ(Bytes(folder / "old.pdf"), "old report");
        EXPECT_EQ(sys::ListFolder(folder.path()), std::vector<std::string>{"old.pdf"});
    }
}

// A file that cannot be made (its folder is missing, or is a file): the job cannot begin, and
// nothing is left behind.
TEST(PrintToPdf, AJobWhoseFileCannotBeMadeDoesNotBegin) {
    TempFolder folder;
    ASSERT_TRUE(sys::WriteWholeFile(folder / "plain", "a file"));
    for (const std::string& path : {folder / "missing/page.pdf", folder / "plain/page.pdf"}) {
        SCOPED_TRACE(path);
        std::unique_ptr<print::PrintJob> job = print::PrintJob::ToPdf(path, "Page", 72);
        EXPECT_FALSE(job->Begin());
    }
    EXPECT_EQ(sys::ListFolder(folder.path()), std::vector<std::string>{"plain"});
    EXPECT_EQ(Bytes(folder / "plain"), "a file");
}

}  // namespace

// A job stopped by a kill leaves its temporary beside the file; the next print of that file clears
// it, and leaves the temporaries of other files and a file of the person's alone.
TEST(PrintToPdf, TheNextPrintClearsWhatAStoppedJobOfTheFileLeft) {
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string ended = std::string(sys::kTemporaryMark) + std::to_string(child);
    TempFolder folder;
    for (const std::string& name : {"report.pdf" + ended, "other.pdf" + ended, "chapter" + ended})
        ASSERT_TRUE(sys::WriteWholeFile(folder / name, "left"));
    ASSERT_TRUE(PrintOnePage(folder / "report.pdf"));
    EXPECT_EQ(sys::ListFolder(folder.path()),
              (std::vector<std::string>{"chapter" + ended, "other.pdf" + ended, "report.pdf"}));
}
