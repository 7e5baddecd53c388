// File and folder services and the working folder; every path goes through NativePath.
#include "platform/sys/files.h"
#include "platform/sys/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace sys {
namespace {

bool StatPath(const std::string& path, struct stat& st) {
    return ::stat(NativePath(path).c_str(), &st) == 0;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Puts a rename in the folder on the disk: until the folder itself is flushed, a power cut can
// bring back the old name's file although the write said it was done. A file system that does
// not flush folders (some refuse) keeps what it has.
void SyncFolderOf(const std::string& native) {
    const std::string folder = FolderPart(native);
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The file this thread last failed to write and the error the system gave, so that the message
// can name the cause once the failed write is cleared away: a file larger than the room left
// fails on a disk that shows free space again when its temporary is gone.
struct FailedWrite {
    std::string file;
    int error = 0;
};
thread_local FailedWrite lastFailedWrite;

// A file's name as the memory of the failed write keeps it: from the root, so that a name given
// from the working folder and the same name given whole meet.
std::string WrittenFileName(const std::string& native) {
    if (native.empty() || native[0] == '/')
        return native;
    return JoinPath(WorkingFolder(), native);
}

void NoteWrite(const std::string& native, bool written, int error) {
    const std::string file = WrittenFileName(native);
    if (!written)
        lastFailedWrite = {file, error};
    else if (lastFailedWrite.file == file)
        lastFailedWrite = {};
}

}  // namespace

std::string TemporaryBeside(const std::string& target) {
    return TemporaryBeside(target, ::getpid());
}

std::string TemporaryBeside(const std::string& target, long processId) {
    return NativePath(target) + kTemporaryMark + std::to_string(processId);
}

bool FileExists(const std::string& path) {
    struct stat st;
    return StatPath(path, st);
}

bool FolderExists(const std::string& path) {
    struct stat st;
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

std::int64_t FileLength(const std::string& path) {
    struct stat st;
    if (!StatPath(path, st) || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool DeleteFile(const std::string& path) {
    std::string native = NativePath(path);
    if (::unlink(native.c_str()) == 0)
        return true;
    return errno == ENOENT;
}

bool MakeFolder(const std::string& path) {
    std::string native = NativePath(path);
    if (native.empty())
        return false;
    std::string partial;
    size_t start = 0;
    while (start <= native.size()) {
        size_t slash = native.find('/', start);
        if (slash == std::string::npos)
            slash = native.size();
        partial = native.substr(0, slash);
        if (!partial.empty())
            ::mkdir(partial.c_str(), 0777);
        start = slash + 1;
    }
    struct stat st;
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<FileDate> ModificationDate(const std::string& path) {
    struct stat st;
    if (!StatPath(path, st))
        return std::nullopt;
    std::tm local{};
    time_t seconds = st.st_mtime;
    if (!::localtime_r(&seconds, &local))
        return std::nullopt;
    return FileDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

namespace {

// Puts what was written into a file on the disk; false when the file system could not keep it
// (a full disk, a write that failed after the writer was told it went well). A folder (a staging
// folder) has no bytes of its own to flush.
bool FlushFile(const std::string& native) {
    const int fd = ::open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP;  // a link is renamed as it is, its file flushed by its writer
    struct stat st {};
    const bool flushed = ::fstat(fd, &st) == 0 && (!S_ISREG(st.st_mode) || ::fsync(fd) == 0);
    return (::close(fd) == 0) && flushed;
}

}  // namespace

bool RenameFile(const std::string& from, const std::string& to) {
    const std::string source = NativePath(from);
    const std::string target = NativePath(to);
    if (!FlushFile(source) || ::rename(source.c_str(), target.c_str()) != 0) {
        NoteWrite(target, false, errno);
        return false;
    }
    SyncFolderOf(target);
    return true;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
    const std::string source = NativePath(from);
    const std::string target = NativePath(to);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolderOf(target);
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link fails as well when the name is taken.
    if (::link(source.c_str(), target.c_str()) != 0)
        return false;
    ::unlink(source.c_str());
    SyncFolderOf(target);
    return true;
}

namespace {

// The process id a temporary name ends in (the mark and digits), or 0 when it is no such name. A
// temporary of a temporary is named by its last part.
pid_t WriterOf(const std::string& name) {
    const std::string mark = kTemporaryMark;
    auto at = name.rfind(mark);
    if (at == std::string::npos || at + mark.size() == name.size())
        return 0;
    std::string digits = name.substr(at + mark.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
        return 0;
    return static_cast<pid_t>(std::atol(digits.c_str()));
}

bool StillRunning(pid_t pid) {
    if (pid == ::getpid())
        return false;  // this process keeps no temporary between its calls
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

namespace {

// Removes the temporaries of ended processes in a folder whose names start with `prefix`.
void RemoveStaleTemporariesIn(const std::string& native, const std::string& prefix) {
    for (const std::string& name : ListFolder(native)) {
        if (name.rfind(prefix, 0) != 0)
            continue;
        pid_t writer = WriterOf(name);
        if (writer > 0 && !StillRunning(writer) && !RemoveTemporaryFolder(JoinPath(native, name)))
            DeleteFile(JoinPath(native, name));
    }
}

}  // namespace

void RemoveStaleTemporariesOf(const std::string& file) {
    const std::string native = NativePath(file);
    const std::string folder = FolderPart(native);
    RemoveStaleTemporariesIn(folder.empty() ? "." : folder, FileNamePart(native) + kTemporaryMark);
}

void RemoveStaleTemporaries(const std::string& folder) {
    RemoveStaleTemporariesIn(NativePath(folder), "");
}

std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(NativePath(path).c_str());
    if (!dir)
        return names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    return ReadFileStart(path, std::string().max_size());
}

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t most) {
    // Only a plain file is read, and nothing waits: a pipe with no writer would keep the open
    // waiting, a device gives bytes without end, and a kernel file can keep a read waiting.
    int fd = OpenPlainFile(path, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < most) {
        ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, most - bytes.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);  // EAGAIN among them: the file would keep the read waiting
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

namespace {

// No path the system takes is longer (Linux's PATH_MAX, the terminating NUL included).
constexpr size_t kLongestPath = 4096;

// A line another program or a damaged disk can leave: control bytes (a NUL among them), bytes
// that are no text, or more bytes than any path has.
bool CanBePath(const std::string& line) {
    if (line.size() >= kLongestPath)
        return false;
    for (unsigned char c : line) {
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            return false;
    }
    return IsUtf8(line);
}

}  // namespace

std::optional<PathFileLine> ReadPathFileLine(const std::string& path) {
    bool notPlain = false;
    std::FILE* file = OpenFile(path, "rb", &notPlain);
    if (!file)
        return notPlain ? std::optional<PathFileLine>(PathFileLine{"", false}) : std::nullopt;
    // Enough for a line as long as any path and its line end: a file of megabytes is never read
    // whole for one line.
    std::string bytes(kLongestPath + 2, '\0');
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    bytes.resize(read);
    std::string line = bytes.substr(0, bytes.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (!CanBePath(line))
        return PathFileLine{"", false};
    return PathFileLine{line, true};
}

namespace {

// Writes the bytes into a new file of their own; on any failure the file is removed again and
// `error` holds what the system said. What stood under the name (left by a stopped write of this
// process id, or a link put there) is removed first and the file made exclusively, so the bytes
// never go through a link elsewhere.
bool WriteTemporary(const std::string& temporary, const std::string& bytes, bool flush,
                    int& error) {
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && (!flush || ::fsync(fd) == 0);
    if (!ok)
        error = errno;
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

bool WriteThroughTemporary(const std::string& path, const std::string& bytes, bool flush) {
    std::string native = NativePath(path);
    std::string temporary = TemporaryBeside(native);
    int error = 0;
    if (!WriteTemporary(temporary, bytes, flush, error)) {
        NoteWrite(native, false, error);
        return false;
    }
    if (flush ? RenameFile(temporary, native) : ::rename(temporary.c_str(), native.c_str()) == 0) {
        NoteWrite(native, true, 0);
        RemoveStaleTemporariesOf(native);
        return true;
    }
    error = errno;
    ::unlink(temporary.c_str());
    NoteWrite(native, false, error);
    return false;
}

}  // namespace

bool RemoveTemporaryFolder(const std::string& path) {
    const std::string native = NativePath(path);
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return false;
    std::error_code error;
    std::filesystem::remove_all(native, error);
    return !error;
}

std::optional<std::string> StageCopy(const std::string& source, const std::string& target) {
    std::optional<std::string> bytes = ReadWholeFile(source);
    if (!bytes)
        return std::nullopt;
    return StageBytes(*bytes, target);
}

std::optional<std::string> StageBytes(const std::string& bytes, const std::string& target) {
    std::string temporary = TemporaryBeside(target);
    RemoveStaleTemporariesOf(target);
    int error = 0;
    const bool written = WriteTemporary(temporary, bytes, true, error);
    NoteWrite(NativePath(target), written, error);
    if (!written)
        return std::nullopt;
    return temporary;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    return WriteThroughTemporary(path, bytes, true);
}

bool WriteScratchFile(const std::string& path, const std::string& bytes) {
    return WriteThroughTemporary(path, bytes, false);
}

bool CopyBytes(const std::string& source, const std::string& target) {
    std::optional<std::string> bytes = ReadWholeFile(source);
    if (!bytes)
        return false;
    return WriteWholeFile(target, *bytes);
}

std::string ReadProblem(const std::string& path) {
    const std::string file = NativePath(path);
    struct stat seen {};
    if (::stat(file.c_str(), &seen) != 0)
        return "there is no such file";
    if (S_ISDIR(seen.st_mode))
        return "it is a folder, not a file";
    if (!S_ISREG(seen.st_mode))
        return "it is not a plain file";
    if (::access(file.c_str(), R_OK) != 0)
        return "it may not be read: ask for read permission, or choose another file";
    return "";
}

namespace {

std::string FolderMissing(const std::string& folder) {
    return "the folder " + folder + " does not exist";
}

std::string DiskReadOnly(const std::string& folder) {
    return "the disk of " + folder + " is read-only: choose a folder on another disk";
}

std::string FolderTakesNoFiles(const std::string& folder) {
    return "the folder " + folder +
           " takes no new files (it is read-only for you): choose another folder, or ask for "
           "write permission";
}

std::string DiskFull(const std::string& folder) {
    return "the disk of " + folder + " is full: free some space and try again";
}

// The cause of a failed write from the error the system gave: in words a person can act on
// where there are such, else in the system's own words; empty when no error was given.
std::string CauseOfError(int error, const std::string& folder) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return DiskFull(folder);
        case EFBIG:
            return "the file is larger than the disk of " + folder +
                   " takes: choose a folder on another disk";
        case EROFS:
            return DiskReadOnly(folder);
        case EACCES:
        case EPERM:
            return FolderTakesNoFiles(folder);
        case ENOENT:
        case ENOTDIR:
            return FolderMissing(folder);
        case 0:
            return "";
        default:
            return "the system refused the write (" + std::string(std::strerror(error)) + ")";
    }
}

}  // namespace

std::string WriteProblem(const std::string& path) {
    const std::string file = NativePath(path);
    const std::string folder = FolderPart(file).empty() ? WorkingFolder() : FolderPart(file);
    const std::string name = FileNamePart(file);
    if (FolderExists(file))
        return "a folder named \"" + name + "\" stands in " + folder +
               " where the file goes: rename or remove that folder";
    if (!FolderExists(folder))
        return FolderMissing(folder);
    struct statvfs disk {};
    const bool diskKnown = ::statvfs(folder.c_str(), &disk) == 0;
    if (diskKnown && (disk.f_flag & ST_RDONLY))
        return DiskReadOnly(folder);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return FolderTakesNoFiles(folder);
    if (FileExists(file) && ::access(file.c_str(), W_OK) != 0)
        return "the file " + file + " is read-only: choose another name, or make it writable";
    if (diskKnown && disk.f_bavail == 0)
        return DiskFull(folder);
    if (!lastFailedWrite.file.empty() && lastFailedWrite.file == WrittenFileName(file))
        return CauseOfError(lastFailedWrite.error, folder);
    return "";
}

bool FolderTakesNewFiles(const std::string& folder) {
    const std::string place = folder.empty() ? WorkingFolder() : NativePath(folder);
    // The probe has a temporary's name: one a kill left is cleared like any other.
    const std::string base = JoinPath(place, kWriteProbe);
    RemoveStaleTemporariesOf(base);
    const std::string probe = TemporaryBeside(base);
    // Created exclusively, so that it is a file of its own, never one that was there before; one
    // under this process id is a probe an ended process of the same id left.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(probe.c_str()) == 0)
        fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

int OpenPlainFile(const std::string& path, int flags, bool* notPlain) {
    if (notPlain)
        *notPlain = false;
    // What is seen not to be a plain file is not touched: opening a pipe would wake a program
    // waiting to write to it. The open and its examination below are what guards against waiting,
    // since the name can be given to a pipe between this look and the open.
    struct stat seen;
    if (StatPath(path, seen) && !S_ISREG(seen.st_mode)) {
        if (notPlain)
            *notPlain = true;
        errno = S_ISDIR(seen.st_mode) ? EISDIR : ENXIO;
        return -1;
    }
    const int fd =
        ::open(NativePath(path).c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A pipe without a reader refuses a non-blocking write open with ENXIO.
        if (notPlain && errno == ENXIO)
            *notPlain = true;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (notPlain)
            *notPlain = true;
        ::close(fd);
        return -1;
    }
    // The flag stays: it changes nothing for a disk file, and a kernel file that looks plain
    // (as /proc's do) then answers a read that would wait with EAGAIN.
    return fd;
}

namespace {

// open(2)'s flags for an fopen mode ("r", "rb", "r+b", "w", "wt", "wx", "a", ...).
int FlagsOfMode(const char* mode) {
    const std::string text = mode;
    const bool both = text.find('+') != std::string::npos;
    int flags = both ? O_RDWR : O_RDONLY;
    if (text[0] == 'w')
        flags = (both ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    else if (text[0] == 'a')
        flags = (both ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    if (text[0] != 'r' && text.find('x') != std::string::npos)
        flags |= O_EXCL;
    return flags;
}

}  // namespace

std::FILE* OpenFile(const std::string& path, const char* mode, bool* notPlain) {
    if (!mode || !*mode)
        return nullptr;
    const int fd = OpenPlainFile(path, FlagsOfMode(mode), notPlain);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, mode);
    if (!file)
        ::close(fd);
    return file;
}

std::string CanonicalPath(const std::string& path) {
    std::string native = NativePath(path);
    char* resolved = ::realpath(native.c_str(), nullptr);
    if (!resolved)
        return native;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

std::string WorkingFolder() {
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd)
        return {};
    std::string result = cwd;
    std::free(cwd);
    return result;
}

bool SetWorkingFolder(const std::string& path) {
    return ::chdir(NativePath(path).c_str()) == 0;
}

WorkingFolderGuard::WorkingFolderGuard() : returnTo_(ProgramRoot()) {}

WorkingFolderGuard::WorkingFolderGuard(std::string returnTo) : returnTo_(std::move(returnTo)) {}

WorkingFolderGuard::~WorkingFolderGuard() {
    SetWorkingFolder(returnTo_);
}

}  // namespace sys
