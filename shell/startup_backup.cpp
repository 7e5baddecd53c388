// The pristine copy of the scenario table in orig\ and its refresh when the program is newer.
#include <unistd.h>

#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/globals.h"
#include "scenario/text_helpers.h"
#include "shell/startup.h"

namespace {

std::string programFileOverride;

std::string ExecutablePath() {
    std::vector<char> buffer(PATH_MAX + 1, '\0');
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return {};
    return std::string(buffer.data(), static_cast<size_t>(n));
}

std::string TableFile(const std::string& folder, const char* extension) {
    return sys::NativePath(folder + "nyr01." + extension);
}

struct Piece {
    std::string temporary;
    std::string target;
};

void Discard(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces)
        sys::DeleteFile(piece.temporary);
}

// The table's files of one folder that exist (the index file is optional), each with its name in
// the other folder, memo file and index before the table.
std::vector<std::pair<std::string, std::string>> TableFiles(const std::string& fromFolder,
                                                            const std::string& toFolder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* extension : {"dbt", "mdx", "dbf"}) {
        std::string source = TableFile(fromFolder, extension);
        if (std::string(extension) == "mdx" && !sys::FileExists(source))
            continue;
        files.emplace_back(source, TableFile(toFolder, extension));
    }
    return files;
}

// Why a file could not be copied: the source that could not be read, or the target that could
// not be written, with the cause the disk or the failed write shows.
std::string WriteFailure(const std::string& target) {
    const std::string cause = sys::WriteProblem(target);
    return "The file " + target + " could not be written" + (cause.empty() ? "" : ": " + cause) +
           ".";
}

std::string CopyFailure(const std::string& source, const std::string& target) {
    const std::string cause = sys::ReadProblem(source);
    if (!cause.empty())
        return "The file " + source + " could not be read: " + cause + ".";
    return WriteFailure(target);
}

// Copies each file whole under its temporary name beside its target; nullopt, with nothing left
// behind, when one cannot be copied (then failure, when given, says which and why).
std::optional<std::vector<Piece>> Stage(
    const std::vector<std::pair<std::string, std::string>>& files, std::string* failure = nullptr) {
    std::vector<Piece> pieces;
    for (const auto& [source, target] : files) {
        std::optional<std::string> temporary = sys::StageCopy(source, target);
        if (!temporary) {
            if (failure)
                *failure = CopyFailure(source, target);
            Discard(pieces);
            return std::nullopt;
        }
        pieces.push_back({*temporary, target});
    }
    return pieces;
}

}  // namespace

std::string RunningProgramFile() {
    return programFileOverride.empty() ? ExecutablePath() : programFileOverride;
}

void SetRunningProgramFile(const std::string& path) {
    programFileOverride = path;
}

// On a first run always; otherwise when the program file is dated later than ftime. by the
// day number, unless master. holds the backup as it is.
bool BackupRefreshDue() {
    std::string marker = ProgramPath(kFirstRunMarker);
    if (!sys::FileExists(marker))
        return true;
    auto programDate = sys::ModificationDate(RunningProgramFile());
    auto markerDate = sys::ModificationDate(marker);
    if (!programDate || !markerDate)
        return false;
    if (BackupDayNumber(*programDate) <= BackupDayNumber(*markerDate))
        return false;
    return !sys::FileExists(ProgramPath(kMasterMarker));
}

// ftime. is written only once orig\ holds the whole table: a start killed during the copy finds
// no ftime. and makes the backup again.
void RefreshBackup() {
    std::string backup = BackupFolderPath();
    sys::MakeFolder(backup);
    // A failed copy shows later, when a restore from orig\ is needed and fails with a message.
    if (CopyScenarioTable(sys::NativePath(ProgramFolder + "/"), backup))
        sys::WriteWholeFile(ProgramPath(kFirstRunMarker), "ftime\n");
}

// Every file is first copied whole under a temporary name; only then are they renamed into
// place, the memo file and index before the table. A copy stopped at any moment leaves either the
// files as they were, temporary files that the next start removes, or the new memo file without
// its table, which counts as no table and is restored again.
bool CopyScenarioTable(const std::string& fromFolder, const std::string& toFolder) {
    std::optional<std::vector<Piece>> pieces = Stage(TableFiles(fromFolder, toFolder));
    if (!pieces)
        return false;
    for (const Piece& piece : *pieces) {
        if (!sys::RenameFile(piece.temporary, piece.target)) {
            Discard(*pieces);
            return false;
        }
    }
    return true;
}

// As the copy above, but a file already in the target folder is left as it is when it holds the
// bytes that would be copied (a seeding stopped half-way made it) and refused otherwise: it may be
// the memo file of a case whose table is elsewhere, and is never replaced.
SeedResult SeedScenarioTable(const std::string& fromFolder, const std::string& toFolder) {
    std::vector<std::pair<std::string, std::string>> missing;
    for (const auto& [source, target] : TableFiles(fromFolder, toFolder)) {
        if (!sys::FileExists(target)) {
            missing.emplace_back(source, target);
            continue;
        }
        std::optional<std::string> there = sys::ReadWholeFile(target);
        std::optional<std::string> pristine = sys::ReadWholeFile(source);
        if (!there || !pristine || *there != *pristine) {
            return {false,
                    "The folder holds " + target +
                        " without the scenario table it belongs to. It was left as it is: "
                        "a copy of the pristine table would replace it.",
                    ""};
        }
    }
    SeedResult failed;
    std::optional<std::vector<Piece>> pieces = Stage(missing, &failed.failure);
    if (!pieces)
        return failed;
    for (size_t k = 0; k < pieces->size(); ++k) {
        if (!sys::RenameNoReplace((*pieces)[k].temporary, (*pieces)[k].target)) {
            Discard(*pieces);
            for (size_t placed = 0; placed < k; ++placed)  // made by this copy alone
                sys::DeleteFile((*pieces)[placed].target);
            failed.failure = WriteFailure((*pieces)[k].target);
            return failed;
        }
    }
    return {true, "", ""};
}

bool CompleteHalfRestoredTable() {
    std::string table = sys::NativePath(DataPath(kScenarioTable));
    std::string memo = TableFile(DataFolder, "dbt");
    std::string backupTable = TableFile(BackupFolderPath(), "dbf");
    if (!sys::FileExists(table) || sys::FileExists(memo))
        return false;
    auto ours = sys::ReadWholeFile(table);
    auto pristine = sys::ReadWholeFile(backupTable);
    if (!ours || !pristine || *ours != *pristine)
        return false;
    std::optional<std::string> temporary =
        sys::StageCopy(TableFile(BackupFolderPath(), "dbt"), memo);
    if (!temporary)
        return false;
    if (sys::RenameNoReplace(*temporary, memo))
        return true;
    sys::DeleteFile(*temporary);
    return false;
}
