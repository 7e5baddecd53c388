// Every writer that puts a file in place through a temporary, on a full disk: it says it failed,
// naming the file where it gives a reason, the earlier file keeps its bytes and no temporary is
// left beside it. With room on the disk the same write succeeds, so the disk is what failed it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/print/print_job.h"
#include "platform/sys/files.h"
#include "platform/sys/text.h"
#include "platform/tables/create.h"
#include "platform/tables/error.h"
#include "platform/wordproc/errors.h"
#include "platform/wordproc/processor.h"
#include "tests/platform/sys/temp_folder.h"
#include "tests/support/mounts.h"
#include "tests/support/read_only_file.h"

namespace {

// What a write gave: whether it says it succeeded, and the reason it gave when it did not.
struct Outcome {
    bool written = false;
    std::string reason;
};

// A writer: what it writes over, the bytes that stand there before, and the write itself; a
// second file it writes with the first (a memo file beside its table) and the room left on the
// disk, where a write of several files must fail whole when one of them fits.
struct Writer {
    const char* name;
    const char* file;
    std::string before;
    std::function<Outcome(const std::string& target, const std::string& source)> write;
    const char* companion = nullptr;
    std::size_t room = 0;
};

const std::string kDocument =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Case {\\*\\bkmkstart CaseNum}"
    "{\\*\\bkmkend CaseNum}\\par}";

// A page of text, long enough to fill more than the disk's last free block.
Outcome PrintPdf(const std::string& target) {
    std::unique_ptr<print::PrintJob> job = print::PrintJob::ToPdf(target, "Page", 72);
    if (!job->Begin())
        return {false, job->Failure()};
    for (int line = 0; line < 60; ++line)
        job->TextOut(10, 10 + 12 * line, "A line of the printout, number " + std::to_string(line));
    const bool ended = job->End();
    return {ended, job->Failure()};
}

// 50 rows of 200 characters, with a memo of 20 characters each when asked for.
Outcome WriteTable(const std::string& target, bool memo = false) {
    std::vector<tables::FieldDef> fields = {{"NAME", tables::FieldType::Character, 200, 0, 0}};
    if (memo)
        fields.push_back({"NOTE", tables::FieldType::Memo, 10, 0, 0});
    std::vector<tables::NewRow> rows;
    tables::LayOutFields(fields);
    for (int n = 0; n < 50; ++n) {
        rows.push_back({tables::BlankRecord(fields), {}});
        if (memo && n == 0)
            rows.back().memos[1] = "a note of the table";
    }
    try {
        tables::WriteNewTable(target, fields, tables::DbfVersion::DBase3, rows);
        return {true, ""};
    } catch (const tables::TableError& error) {
        return {false, error.what()};
    }
}

Outcome SaveDocument(const std::string& target) {
    wordproc::Processor processor;
    processor.Start();
    try {
        const wordproc::DocumentId id = processor.Open(target);
        processor.GoToBookmark("CaseNum");
        processor.SetSelectionText(std::string(8000, 'x'));
        processor.Close(id, true);
        return {true, ""};
    } catch (const wordproc::WordError& error) {
        return {false, error.what()};
    }
}

std::vector<Writer> Writers() {
    auto plain = [](bool (*write)(const std::string&, const std::string&)) {
        return [write](const std::string& target, const std::string&) {
            return Outcome{write(target, std::string(20000, 'n')), ""};
        };
    };
    return {
        {"whole file", "data.drv", "old text", plain(sys::WriteWholeFile)},
        {"scratch file", "part.wpd", "old text", plain(sys::WriteScratchFile)},
        {"byte copy", "copy.dbf", "old text",
         [](const std::string& target, const std::string& source) {
             return Outcome{sys::CopyBytes(source, target), ""};
         }},
        {"staged copy put in place", "staged.dbt", "old text",
         [](const std::string& target, const std::string& source) {
             const std::optional<std::string> temporary = sys::StageCopy(source, target);
             return Outcome{temporary && sys::RenameFile(*temporary, target), ""};
         }},
        {"PDF printout", "report.pdf", "%PDF an earlier printout",
         [](const std::string& target, const std::string&) { return PrintPdf(target); }},
        {"new table", "cases.dbf", "old table",
         [](const std::string& target, const std::string&) { return WriteTable(target); }},
        {"document saved", "report.doc", kDocument,
         [](const std::string& target, const std::string&) { return SaveDocument(target); }},
        {"new table with a memo file, room for the memo file alone", "notes.dbf", "old table",
         [](const std::string& target, const std::string&) { return WriteTable(target, true); },
         "notes.dbt", 4096},
    };
}

TEST(FullDisk, EveryWriterSaysSoNamesTheFileAndKeepsTheOldOne) {
    TempFolder elsewhere;
    const std::string source = elsewhere / "source";
    ASSERT_TRUE(sys::WriteWholeFile(source, std::string(20000, 's')));
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        test_support::FullDisk disk;
        ASSERT_FALSE(disk.path().empty());
        const std::string target = disk / writer.file;
        ASSERT_TRUE(sys::WriteWholeFile(target, writer.before));
        const std::string companion = writer.companion ? disk / writer.companion : "";
        if (writer.companion) {
            ASSERT_TRUE(sys::WriteWholeFile(companion, "old companion"));
        }
        const std::vector<std::string> names = disk.Names();
        disk.Fill(writer.room);
        const Outcome full = writer.write(target, source);
        disk.Free();
        EXPECT_FALSE(full.written) << "a write on a full disk said it succeeded";
        if (!full.reason.empty()) {
            EXPECT_NE(full.reason.find(disk.path()), std::string::npos) << full.reason;
        }
        EXPECT_EQ(sys::ReadWholeFile(target), writer.before);
        if (writer.companion) {
            EXPECT_EQ(sys::ReadWholeFile(companion), "old companion");
        }
        EXPECT_EQ(disk.Names(), names) << "no temporary is left";

        const Outcome free = writer.write(target, source);
        EXPECT_TRUE(free.written) << free.reason;
        EXPECT_NE(sys::ReadWholeFile(target), writer.before);
        EXPECT_EQ(disk.Names(), names);
    }
}

std::string NoNewFilesCause(const std::string& folder) {
    return "the folder " + folder +
           " takes no new files (it is read-only for you): choose another folder, or ask for "
           "write permission";
}

// After a write that failed, the cause is known for the message although the disk shows room
// again (the file was larger than the room left, and its temporary is gone); a write that then
// succeeds leaves no cause behind.
TEST(FullDisk, TheCauseOfAFailedWriteIsKnownAfterItForEveryWriter) {
    TempFolder elsewhere;
    const std::string source = elsewhere / "source";
    const std::string bytes(20000, 'n');
    ASSERT_TRUE(sys::WriteWholeFile(source, bytes));
    const std::pair<const char*, std::function<bool(const std::string&)>> writers[] = {
        {"whole file", [&](const std::string& t) { return sys::WriteWholeFile(t, bytes); }},
        {"scratch file", [&](const std::string& t) { return sys::WriteScratchFile(t, bytes); }},
        {"text lines", [&](const std::string& t) { return sys::WriteTextLines(t, {bytes}); }},
        {"byte copy", [&](const std::string& t) { return sys::CopyBytes(source, t); }},
        {"staged bytes put in place",
         [&](const std::string& t) {
             const std::optional<std::string> temporary = sys::StageBytes(bytes, t);
             return temporary && sys::RenameFile(*temporary, t);
         }},
        {"staged copy put in place",
         [&](const std::string& t) {
             const std::optional<std::string> temporary = sys::StageCopy(source, t);
             return temporary && sys::RenameFile(*temporary, t);
         }},
    };
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        test_support::FullDisk disk;
        ASSERT_FALSE(disk.path().empty());
        const std::string target = disk / "results.txt";
        disk.Fill(8192);
        ASSERT_FALSE(write(target));
        EXPECT_EQ(sys::WriteProblem(target), disk.Cause());
        // Another file's failure is not this one's cause.
        EXPECT_EQ(sys::WriteProblem(disk / "other.txt"), "");
        disk.Free();
        ASSERT_TRUE(write(target));
        EXPECT_EQ(sys::WriteProblem(target), "");
    }
}

// A write the system refuses for a reason there are no words of ours for (here a name longer
// than the disk takes) is given in the system's own words, not left without a cause.
TEST(FullDisk, AnErrorWithoutWordsOfOursIsGivenInTheSystemsWords) {
    TempFolder folder;
    const std::string target = folder / (std::string(250, 'n') + ".txt");
    ASSERT_FALSE(sys::WriteWholeFile(target, "text"));
    EXPECT_EQ(sys::WriteProblem(target), "the system refused the write (File name too long)");
}

// A print job that fails names its file and the cause, and says that a file of the name was
// kept only when there was one: on a full disk, in a folder that takes no files, in a folder that
// is not there.
TEST(FullDisk, APrintoutThatFailsNamesItsCauseAndAKeptFileOnlyWhenThereWasOne) {
    const std::string earlier = "%PDF an earlier printout";
    enum class Place { FullDisk, FolderTakesNoFiles, NoFolder };
    struct Case {
        const char* name;
        Place place;
        bool fileThere;
    };
    const Case cases[] = {
        {"full disk, an earlier printout", Place::FullDisk, true},
        {"full disk, no file", Place::FullDisk, false},
        {"folder takes no files, an earlier printout", Place::FolderTakesNoFiles, true},
        {"folder takes no files, no file", Place::FolderTakesNoFiles, false},
        {"no folder", Place::NoFolder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::FullDisk disk;
        TempFolder folder;
        std::string target = disk / "report.pdf";
        std::string cause = disk.Cause();
        if (c.place == Place::FolderTakesNoFiles) {
            target = folder / "report.pdf";
            cause = NoNewFilesCause(folder.path());
        } else if (c.place == Place::NoFolder) {
            target = folder / "gone/report.pdf";
            cause = "the folder " + folder.path() + "/gone does not exist";
        }
        if (c.fileThere) {
            ASSERT_TRUE(sys::WriteWholeFile(target, earlier));
        }
        std::optional<test_support::ReadOnlyFile> readOnly;
        if (c.place == Place::FullDisk)
            disk.Fill();
        if (c.place == Place::FolderTakesNoFiles) {
            readOnly.emplace(folder.path());
            if (!readOnly->made())
                continue;  // the folder cannot be made read-only here
        }
        const Outcome outcome = PrintPdf(target);
        readOnly.reset();
        disk.Free();
        ASSERT_FALSE(outcome.written);
        EXPECT_EQ(outcome.reason,
                  "The file " + target + " could not be written (" + cause +
                      "). Nothing was printed to it" +
                      (c.fileThere ? ", and a file of that name was kept as it was." : "."));
        if (c.fileThere) {
            EXPECT_EQ(sys::ReadWholeFile(target), earlier);
        } else {
            EXPECT_FALSE(sys::FileExists(target));
        }
    }
}

}  // namespace
