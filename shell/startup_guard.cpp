// Start-up guards of the program folder: one running copy per folder, no leftovers of copies
// stopped half-way, and a word when cases cannot be saved in the data folder.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/temporaries.h"
#include "scenario/globals.h"
#include "scenario/table_set.h"
#include "shell/startup.h"
#include "shell/table_temporaries.h"

namespace {

constexpr const char* kFolderLock = "ombrix2014.lck";

// The lock of the program folder this process holds (released when the process ends).
int heldLock = -1;
std::string heldFolder;

// Whether a file can be made in the folder: tried, since permissions alone do not tell (the
// superuser, immutable folders, read-only mounts).
bool FolderTakesFiles(const std::string& folder) {
    return sys::FolderTakesNewFiles(folder.empty() ? ProgramFolder : folder);
}

}  // namespace

bool ClaimProgramFolder() {
    std::string folder = sys::NativePath(ProgramFolder);
    if (heldLock >= 0 && heldFolder == folder)
        return true;
    int fd = ::open(sys::JoinPath(folder, kFolderLock).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return true;  // a folder that takes no lock file cannot be shared for writing either
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    if (heldLock >= 0)
        ::close(heldLock);
    heldLock = fd;
    heldFolder = folder;
    return true;
}

void RemoveLeftoverCopies() {
    for (const std::string& folder : {ProgramFolder, BackupFolderPath()})
        sys::RemoveStaleTemporaries(folder.empty() ? ProgramFolder : folder);
    RemoveTableTemporaries(DataFolder.empty() ? ProgramFolder : DataFolder);
}

void RemoveTableTemporaries(const std::string& folder) {
    const std::string native = sys::NativePath(folder);
    for (const char* name : {"nyr01.dbf", "nyr01.dbt", "nyr01.mdx", sys::kWriteProbe})
        sys::RemoveStaleTemporariesOf(sys::JoinPath(native, name));
}

std::string CasesCannotBeSavedNote() {
    std::string folder = sys::NativePath(DataFolder.empty() ? ProgramFolder : DataFolder);
    bool tableReadOnly = Tables().PmnTable.IsOpen() && Tables().PmnTable.ReadOnly();
    if (FolderTakesFiles(DataFolder) && !tableReadOnly)
        return "";
    return "Cases cannot be saved in the data folder " + folder + ": " +
           (tableReadOnly ? "its scenario table nyr01.dbf is read-only."
                          : "the folder is read-only.") +
           "\nCases can be looked at, but changes to them will not be kept.";
}
