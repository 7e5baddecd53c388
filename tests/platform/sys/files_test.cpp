// File services: copies that never destroy their target, dates, folders, the working folder.
#include "platform/sys/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "tests/platform/sys/temp_folder.h"
#include "tests/support/fed_pipe.h"
#include "tests/support/flipping_name.h"

namespace {

TEST(CopyBytesTest, CopiesEveryByteIncludingHighAndZeroBytes) {
    TempFolder dir;
    std::string bytes("a\0b\xff\xfe\r\n", 7);
    bytes += std::string(100000, '\xff');
    ASSERT_TRUE(sys::WriteWholeFile(dir / "src", bytes));
    ASSERT_TRUE(sys::CopyBytes(dir / "src", dir / "dst"));
    EXPECT_EQ(sys::ReadWholeFile(dir / "dst"), bytes);
    EXPECT_EQ(sys::FileLength(dir / "dst"), static_cast<std::int64_t>(bytes.size()));
}

TEST(CopyBytesTest, MissingOrUnreadableSourceLeavesTheTargetUntouched) {
    TempFolder dir;
    ASSERT_TRUE(sys::WriteWholeFile(dir / "dst", "precious"));
    EXPECT_FALSE(sys::CopyBytes(dir / "missing", dir / "dst"));
    EXPECT_EQ(sys::ReadWholeFile(dir / "dst"), "precious");

    // A folder cannot be read as a file.
    ASSERT_TRUE(sys::MakeFolder(dir / "folder"));
    EXPECT_FALSE(sys::CopyBytes(dir / "folder", dir / "dst"));
    EXPECT_EQ(sys::ReadWholeFile(dir / "dst"), "precious");

    if (::geteuid() != 0) {  // root reads everything
        ASSERT_TRUE(sys::WriteWholeFile(dir / "locked", "x"));
        ::chmod((dir / "locked").c_str(), 0);
        EXPECT_FALSE(sys::CopyBytes(dir / "locked", dir / "dst"));
        EXPECT_EQ(sys::ReadWholeFile(dir / "dst"), "precious");
    }
}

// Both whole-file writes replace the target only by the complete file, and leave no temporary.
TEST(WholeFileTest, BothWritesReplaceTheTargetWholeOrNotAtAll) {
    for (auto write : {sys::WriteWholeFile, sys::WriteScratchFile}) {
        TempFolder dir;
        ASSERT_TRUE(write(dir / "f", "first"));
        ASSERT_TRUE(write(dir / "f", "second, longer"));
        EXPECT_EQ(sys::ReadWholeFile(dir / "f"), "second, longer");
        EXPECT_FALSE(write(dir / "no/such/folder/f", "x"));
        EXPECT_EQ(sys::ListFolder(dir.path()), std::vector<std::string>{"f"});
    }
}

TEST(CopyBytesTest, UnwritableTargetFolderFailsAndLeavesNoPartialFile) {
    TempFolder dir;
    ASSERT_TRUE(sys::WriteWholeFile(dir / "src", "data"));
    EXPECT_FALSE(sys::CopyBytes(dir / "src", dir / "no/such/folder/dst"));
    EXPECT_EQ(sys::ListFolder(dir.path()), std::vector<std::string>{"src"});
}

TEST(FileServicesTest, ExistsLengthDeleteAndFolders) {
    TempFolder dir;
    EXPECT_FALSE(sys::FileExists(dir / "f"));
    EXPECT_EQ(sys::FileLength(dir / "f"), -1);
    EXPECT_TRUE(sys::DeleteFile(dir / "f"));  // nothing to delete is fine
    ASSERT_TRUE(sys::WriteWholeFile(dir / "f", "12345"));
    EXPECT_TRUE(sys::FileExists(dir / "f"));
    EXPECT_EQ(sys::FileLength(dir / "f"), 5);
    EXPECT_TRUE(sys::DeleteFile(dir / "f"));
    EXPECT_FALSE(sys::FileExists(dir / "f"));
    EXPECT_TRUE(sys::MakeFolder(dir / "a\\b\\c"));
    EXPECT_TRUE(sys::FolderExists(dir / "a/b/c"));
    EXPECT_EQ(sys::FileLength(dir / "a"), -1);
}

TEST(FileServicesTest, ModificationDateIsTheLocalCalendarDate) {
    TempFolder dir;
    ASSERT_TRUE(sys::WriteWholeFile(dir / "f", "x"));
    std::tm when{};
    when.tm_year = 2003 - 1900;
    when.tm_mon = 1;  // February
    when.tm_mday = 28;
    when.tm_hour = 23;
    when.tm_min = 30;
    when.tm_isdst = -1;
    time_t stamp = std::mktime(&when);
    struct timespec times[2] = {{stamp, 0}, {stamp, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "f").c_str(), times, 0), 0);
    auto date = sys::ModificationDate(dir / "f");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->year, 2003);
    EXPECT_EQ(date->month, 2);
    EXPECT_EQ(date->day, 28);
    EXPECT_FALSE(sys::ModificationDate(dir / "missing"));
}

TEST(WorkingFolderTest, GuardReturnsOnEveryWayOut) {
    TempFolder dir;
    ASSERT_TRUE(sys::MakeFolder(dir / "program"));
    ASSERT_TRUE(sys::MakeFolder(dir / "elsewhere"));
    std::string program = sys::CanonicalPath(dir / "program");
    std::string start = sys::WorkingFolder();
    try {
        sys::WorkingFolderGuard guard(program);
        ASSERT_TRUE(sys::SetWorkingFolder(dir / "elsewhere"));
        EXPECT_EQ(sys::WorkingFolder(), sys::CanonicalPath(dir / "elsewhere"));
        throw std::runtime_error("leaving early");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(sys::WorkingFolder(), program);
    sys::SetWorkingFolder(start);
}

// The whole-file readers take only a plain file: a named pipe is refused without being opened
// (an open would wait for a writer, and a reader of our files then hangs), and the copy leaves
// its target as it was.
TEST(ReadWholeFileTest, APipeIsRefusedWithoutWaitingForIt) {
    TempFolder dir;
    ASSERT_TRUE(sys::WriteWholeFile(dir / "dst", "precious"));
    struct Reader {
        const char* name;
        std::function<bool(const std::string&)> reads;
    };
    const Reader readers[] = {
        {"ReadWholeFile", [](const std::string& p) { return sys::ReadWholeFile(p).has_value(); }},
        {"CopyBytes", [&](const std::string& p) { return sys::CopyBytes(p, dir / "dst"); }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        FedPipe pipe(dir / "pipe", "bytes a writer sent");
        ASSERT_TRUE(pipe.Made());
        EXPECT_FALSE(reader.reads(dir / "pipe"));
        EXPECT_FALSE(pipe.Fed());
        EXPECT_EQ(sys::ReadWholeFile(dir / "dst"), "precious");
    }
    // A plain file of no bytes is read as such.
    ASSERT_TRUE(sys::WriteWholeFile(dir / "empty", ""));
    EXPECT_EQ(sys::ReadWholeFile(dir / "empty"), "");
}

// A pipe given the file's name between a reader's look at the name and its open: every reader of
// outside files opens without waiting and refuses what it opened if it is not a plain file.
TEST(ReadWholeFileTest, APipeSwappedInBeforeTheOpenNeverKeepsAReaderWaiting) {
    TempFolder dir;
    ASSERT_TRUE(sys::WriteWholeFile(dir / "dst", "precious"));
    struct Reader {
        const char* name;
        std::function<void(const std::string&)> read;
    };
    const Reader readers[] = {
        {"OpenFile",
         [](const std::string& p) {
             if (std::FILE* file = sys::OpenFile(p, "rb"))
                 std::fclose(file);
         }},
        {"ReadWholeFile", [](const std::string& p) { (void)sys::ReadWholeFile(p); }},
        {"CopyBytes", [&](const std::string& p) { (void)sys::CopyBytes(p, dir / "dst"); }},
        {"ReadPathFileLine", [](const std::string& p) { (void)sys::ReadPathFileLine(p); }},
        {"ReadTextLines",
         [](const std::string& p) {
             std::vector<std::string> lines;
             (void)sys::ReadTextLines(p, lines);
         }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        FlippingName name(dir / "file", dir / "pipe", "c:\\data\\\n");
        ASSERT_TRUE(name.Made());
        const std::string path = dir / "file";
        EXPECT_FALSE(name.AnyReadWaited([&] { reader.read(path); }));
    }
}

// Whatever the mode, a name that is no plain file is refused at once and said to be so; a plain
// file opens in each mode.
TEST(ReadWholeFileTest, OpenFileTakesOnlyAPlainFileInEveryMode) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_TRUE(sys::MakeFolder(dir / "folder"));
    for (const char* mode : {"r", "rb", "r+b", "w", "wt", "wx", "a"}) {
        SCOPED_TRACE(mode);
        for (const char* name : {"pipe", "folder"}) {
            bool notPlain = false;
            EXPECT_EQ(sys::OpenFile(dir / name, mode, &notPlain), nullptr) << name;
            EXPECT_TRUE(notPlain) << name;
        }
        ASSERT_TRUE(sys::WriteWholeFile(dir / "plain", "bytes"));
        const bool creates = mode[0] != 'r';
        const std::string target = std::string(mode) == "wx" ? dir / "new" : dir / "plain";
        bool notPlain = true;
        std::FILE* file = sys::OpenFile(target, mode, &notPlain);
        ASSERT_NE(file, nullptr);
        EXPECT_FALSE(notPlain);
        std::fclose(file);
        EXPECT_EQ(sys::OpenFile(dir / "missing", "rb", &notPlain), nullptr);
        EXPECT_FALSE(notPlain);
        if (creates)
            sys::DeleteFile(dir / "new");
    }
}

// A process id that belonged to a process that has ended.
pid_t EndedProcess() {
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Each way a file is written whole goes through one temporary name, and clears what stopped
// writes of the same file left beside it: temporaries of ended processes, a temporary of a
// temporary among them; one of this process is reused; a temporary of a process still running,
// and of other files, stay.
TEST(TemporaryTest, EveryWholeWriteClearsTheTemporariesStoppedWritesLeft) {
    struct Writer {
        const char* name;
        bool (*write)(const std::string& target, const std::string& source);
    };
    const Writer writers[] = {
        {"whole file",
         [](const std::string& t, const std::string&) { return sys::WriteWholeFile(t, "new"); }},
        {"scratch file",
         [](const std::string& t, const std::string&) { return sys::WriteScratchFile(t, "new"); }},
        {"byte copy",
         [](const std::string& t, const std::string& s) { return sys::CopyBytes(s, t); }},
        {"staged copy",
         [](const std::string& t, const std::string& s) {
             auto temporary = sys::StageCopy(s, t);
             return temporary && *temporary == sys::TemporaryBeside(t) &&
                    sys::RenameFile(*temporary, t);
         }},
    };
    const std::string ended = std::string(sys::kTemporaryMark) + std::to_string(EndedProcess());
    const std::string running = std::string(sys::kTemporaryMark) + std::to_string(::getppid());
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        TempFolder dir;
        ASSERT_TRUE(sys::WriteWholeFile(dir / "source", "new"));
        for (const std::string& name :
             {"data.drv" + ended, "data.drv" + ended + ended, "data.drv" + running,
              "other.txt" + ended,
              "data.drv" + std::string(sys::kTemporaryMark) + std::to_string(::getpid())})
            ASSERT_TRUE(sys::WriteWholeFile(dir / name, "stopped"));
        ASSERT_TRUE(writer.write(dir / "data.drv", dir / "source"));
        EXPECT_EQ(sys::ReadWholeFile(dir / "data.drv"), "new");
        EXPECT_EQ(sys::ListFolder(dir.path()),
                  (std::vector<std::string>{"data.drv", "data.drv" + running, "other.txt" + ended,
                                            "source"}));
    }
}

// A write that stages several files stages them in a folder under the temporary name: the folders
// stopped writes left go with everything in them, but never a file a link in them points at;
// those of a process still running stay, and a plain file of that name is still removed.
TEST(TemporaryTest, StaleStagingFoldersAreRemovedWithoutWhatTheirLinksReach) {
    TempFolder dir;
    const std::string ended = std::string(sys::kTemporaryMark) + std::to_string(EndedProcess());
    const std::string running = std::string(sys::kTemporaryMark) + std::to_string(::getppid());
    ASSERT_TRUE(sys::WriteWholeFile(dir / "cases.dbt", "memos"));
    for (const std::string& stage : {"cases.dbf" + ended, "cases.dbf" + running}) {
        ASSERT_TRUE(sys::MakeFolder(dir / stage));
        ASSERT_TRUE(sys::WriteWholeFile(dir / stage + "/cases.dbf", "staged"));
        ASSERT_EQ(::symlink((dir / "cases.dbt").c_str(), (dir / stage + "/cases.dbt").c_str()), 0);
    }
    ASSERT_TRUE(sys::WriteWholeFile(dir / "kiv.dbf" + ended, "stopped"));
    sys::RemoveStaleTemporaries(dir.path());
    EXPECT_EQ(sys::ListFolder(dir.path()),
              (std::vector<std::string>{"cases.dbf" + running, "cases.dbt"}));
    EXPECT_EQ(sys::ReadWholeFile(dir / "cases.dbt"), "memos");
    EXPECT_TRUE(sys::RemoveTemporaryFolder(dir / "cases.dbf" + running));
    EXPECT_FALSE(sys::FileExists(dir / "cases.dbf" + running));
    EXPECT_EQ(sys::ReadWholeFile(dir / "cases.dbt"), "memos");
}

// A move that must not replace: refused, touching neither file, when the name is taken.
TEST(TemporaryTest, RenameNoReplaceNeverReplaces) {
    TempFolder dir;
    ASSERT_TRUE(sys::WriteWholeFile(dir / "from", "moved"));
    ASSERT_TRUE(sys::WriteWholeFile(dir / "taken", "kept"));
    EXPECT_FALSE(sys::RenameNoReplace(dir / "from", dir / "taken"));
    EXPECT_EQ(sys::ReadWholeFile(dir / "taken"), "kept");
    EXPECT_EQ(sys::ReadWholeFile(dir / "from"), "moved");
    EXPECT_TRUE(sys::RenameNoReplace(dir / "from", dir / "free"));
    EXPECT_EQ(sys::ReadWholeFile(dir / "free"), "moved");
    EXPECT_FALSE(sys::FileExists(dir / "from"));
}

}  // namespace

namespace {

// The writes whose rename must be on the disk when they say they are done, each run by the
// child test below in the folder the environment names.
const std::map<std::string, std::function<bool(const std::string&)>>& DurableWrites() {
    static const std::map<std::string, std::function<bool(const std::string&)>> writes = {
        {"whole file", [](const std::string& dir) { return sys::WriteWholeFile(dir + "/t", "x"); }},
        {"rename",
         [](const std::string& dir) {
             return sys::WriteScratchFile(dir + "/s", "x") &&
                    sys::RenameFile(dir + "/s", dir + "/t");
         }},
        {"rename without replacing",
         [](const std::string& dir) {
             return sys::WriteScratchFile(dir + "/s", "x") &&
                    sys::RenameNoReplace(dir + "/s", dir + "/t");
         }},
    };
    return writes;
}

// Run only under the tracer by the test below.
TEST(DurableWriteChild, DISABLED_Write) {
    const char* which = std::getenv("OMBRIX_DURABLE_WRITE");
    const char* dir = std::getenv("OMBRIX_DURABLE_FOLDER");
    ASSERT_TRUE(which && dir);
    ASSERT_TRUE(DurableWrites().at(which)(dir));
}

// The number an fd-returning call of the trace gave back, or -1.
int ReturnedFd(const std::string& line) {
    const auto at = line.rfind(" = ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 3);
}

}  // namespace

// A write that says it is done has its rename on the disk: the folder holding the name is flushed
// after the rename (seen by strace), for every way a file is put in place.
TEST(DurableWriteTest, EveryRenameIsFollowedByAFlushOfItsFolder) {
    if (::access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "strace is needed to see the calls";
    for (const auto& [which, write] : DurableWrites()) {
        SCOPED_TRACE(which);
        TempFolder dir;
        const std::string log = dir / "trace";
        const std::string command =
            "OMBRIX_DURABLE_WRITE='" + which + "' OMBRIX_DURABLE_FOLDER='" + dir.path() +
            "' ASAN_OPTIONS=detect_leaks=0 /usr/bin/strace -f -s 4096 -o '" + log +
            "' -e trace=openat,fsync,fdatasync,rename,renameat,renameat2,link /proc/" +
            std::to_string(::getpid()) +
            "/exe --gtest_also_run_disabled_tests --gtest_filter=DurableWriteChild.* >/dev/null "
            "2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::vector<std::string> lines;
        std::istringstream trace(sys::ReadWholeFile(log).value_or(""));
        for (std::string line; std::getline(trace, line);)
            lines.push_back(line);
        const std::string target = "\"" + dir.path() + "/t\"";
        size_t renamed = lines.size();
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool puts = lines[i].find("rename") != std::string::npos ||
                              lines[i].find("link(") != std::string::npos;
            if (puts && lines[i].find(target) != std::string::npos && ReturnedFd(lines[i]) == 0)
                renamed = i;
        }
        ASSERT_LT(renamed, lines.size()) << "no rename to the target in the trace";
        bool flushed = false;
        for (size_t i = renamed + 1; i < lines.size() && !flushed; ++i) {
            if (lines[i].find("openat(AT_FDCWD, \"" + dir.path() + "\", ") == std::string::npos ||
                lines[i].find("O_DIRECTORY") == std::string::npos)
                continue;
            const std::string call = "fsync(" + std::to_string(ReturnedFd(lines[i])) + ")";
            for (size_t j = i + 1; j < lines.size() && !flushed; ++j)
                flushed = lines[j].find(call) != std::string::npos;
        }
        EXPECT_TRUE(flushed) << "the folder is not flushed after the rename";
    }
}
