// File and folder services and the working folder; every path goes through NativePath.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace sys {

struct FileDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool FileExists(const std::string& path);    // a file or a folder
bool FolderExists(const std::string& path);  // a folder only
// Length in bytes, or -1 when the file cannot be examined.
std::int64_t FileLength(const std::string& path);
// True when the file is gone afterwards (also when it never existed).
bool DeleteFile(const std::string& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool MakeFolder(const std::string& path);
// Modification date in local time.
std::optional<FileDate> ModificationDate(const std::string& path);
// Puts a file written beside the target in its place, replacing the target; true on success. The
// file is flushed first, and its rename is put on the disk (its folder flushed) before the result
// is given, as is every rename below and every whole file: a file that could not be put whole on
// the disk (a full disk) is never renamed, and the target stays as it was.
bool RenameFile(const std::string& from, const std::string& to);
// Names of the entries of a folder (no "." or ".."), sorted.
std::vector<std::string> ListFolder(const std::string& path);

// Renames a file only when nothing has the target name; false, touching nothing, when something
// does. A move that must never replace a file it did not make goes through here.
bool RenameNoReplace(const std::string& from, const std::string& to);

// What marks a temporary's name: "<target>.~ombrix<process id>". A name of the programs' own, so
// that a person's file named like a temporary of some other program ("report.part2024") is never
// taken for one of ours and removed.
inline constexpr const char* kTemporaryMark = ".~ombrix";
// The one name a file is written under before it is renamed into place: "<target>" with the mark
// and the writing process id. A kill leaves at most this file beside the target;
// RemoveStaleTemporaries clears it, and a later write by a process of the same id reuses it.
std::string TemporaryBeside(const std::string& target);
// The temporary the process of that id writes the target under.
std::string TemporaryBeside(const std::string& target, long processId);
// Removes the temporaries (files or staging folders under a temporary's name) that writes stopped
// half-way left in a folder; those of a process still running stay, and so does every file whose
// name only looks like a temporary's.
void RemoveStaleTemporaries(const std::string& folder);
// Removes a temporary folder a write stages several files in (under the target's temporary name)
// with everything in it; true when it is gone afterwards.
bool RemoveTemporaryFolder(const std::string& path);
// Copies a file whole and flushed into the temporary beside the target and gives its name, for
// the caller to rename into place; nullopt, leaving nothing behind, when the copy fails.
std::optional<std::string> StageCopy(const std::string& source, const std::string& target);
// The same for bytes: written whole and flushed into the temporary beside the target, whose name
// is given for the caller to rename into place (a write of several files stages them all first).
std::optional<std::string> StageBytes(const std::string& bytes, const std::string& target);

// Copies a file byte for byte. When the source is missing or unreadable, the target is left
// untouched and the result is false. The copy is written beside the target and renamed over
// it only when complete, so a failed copy never leaves a half-written target.
bool CopyBytes(const std::string& source, const std::string& target);

// Reads a whole plain file; nullopt when it cannot be read, and for anything but a plain file (a
// pipe, a device, a folder) or a file whose read would wait, without waiting for it.
std::optional<std::string> ReadWholeFile(const std::string& path);
// The same for at most the first `most` bytes of the file: a file longer than its reader takes is
// never read whole.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t most);
// The first line of a file that names a path (a path file such as data.drv), without its line
// end. Only the first bytes are read, as many as the longest path takes, and a pipe or device is
// never opened. nullopt when there is no plain file to read; `usable` is false when the line
// can name no path: longer than any path, or holding control bytes or bytes that are no text.
struct PathFileLine {
    std::string line;
    bool usable = true;
};
std::optional<PathFileLine> ReadPathFileLine(const std::string& path);
// Writes a whole file through a temporary beside it, flushed, and a rename; false on any failure
// (a full disk among them), in which case the target is unchanged and no temporary is left.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// The same for a scratch file that a run rebuilds and removes again (a report part, a hand-over
// file between two steps): replaced whole through a rename as above, but not flushed to the disk
// before the result is given, since a crash loses the run that would read it anyway.
bool WriteScratchFile(const std::string& path, const std::string& bytes);

// Why the file at path cannot be read, in words a person can act on: no such file, a folder, no
// plain file, not readable. Empty when none of these is found.
std::string ReadProblem(const std::string& path);

// Why a file could not be written at path, in words a person can act on: a folder in the way, its
// folder missing, on a read-only disk or not writable, the file read-only, the disk full. What
// the disk shows now is looked at first; after that, the error with which this thread's last
// write of that file failed (through the writers above), since a file larger than the room left
// fails on a disk that shows room again once the failed write is cleared away; an error with no
// such words is given in the system's own. Empty when none of these is found.
std::string WriteProblem(const std::string& path);

// Whether a new file can be made in the folder (the working folder when empty): tried with a
// probe file of its own, made exclusively and removed, so that no file already there is touched.
bool FolderTakesNewFiles(const std::string& folder);
// The name the probe is made under (as a temporary of it).
inline constexpr const char* kWriteProbe = ".ombrix_write_probe";

// Opens a plain file without ever waiting, with open(2)'s access flags (O_RDONLY, O_RDWR,
// O_WRONLY | O_CREAT | O_TRUNC, ...): the name is opened non-blocking and the open descriptor
// examined, so a pipe, a device or a folder found under the name, also one put there after a
// check of the name, is refused at once rather than waited on. -1 when it cannot be opened;
// notPlain, when given, tells whether something other than a plain file stood under the name.
int OpenPlainFile(const std::string& path, int flags, bool* notPlain = nullptr);
// fopen through NativePath and OpenPlainFile: only a plain file is opened, and nothing waits.
std::FILE* OpenFile(const std::string& path, const char* mode, bool* notPlain = nullptr);

// Canonical absolute form of an existing path (symbolic links and ".." resolved), or the
// native path when it does not exist.
std::string CanonicalPath(const std::string& path);

// The working folder.
std::string WorkingFolder();
bool SetWorkingFolder(const std::string& path);

// Returns to a folder (by default the program folder) when it goes out of scope, on every path out.
class WorkingFolderGuard {
  public:
    WorkingFolderGuard();
    explicit WorkingFolderGuard(std::string returnTo);
    ~WorkingFolderGuard();
    WorkingFolderGuard(const WorkingFolderGuard&) = delete;
    WorkingFolderGuard& operator=(const WorkingFolderGuard&) = delete;

  private:
    std::string returnTo_;
};

}  // namespace sys
