// Moving the data folder: keeping an outdated table aside, seeding from orig\, and committing
// the change only once the new table opens.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/globals.h"
#include "shell/data_drive.h"
#include "shell/startup.h"
#include "shell/table_temporaries.h"

namespace {

const char* kExtensions[] = {"dbf", "mdx", "dbt"};

std::string TablePath(const std::string& folder, const std::string& base, const char* extension) {
    return sys::NativePath(folder + base + "." + extension);
}

bool IsOutdated(const std::string& table) {
    auto date = sys::ModificationDate(table);
    return date && TableDayNumber(*date) < kOldestCurrentTableDay;
}

// Renames the files of the table in `folder` from one base name to another, never over a file
// that is there; on a failure the files already renamed are put back. True when every existing
// file was renamed. The table goes first: a rename stopped half-way leaves a table without its
// memo file under one name and the memo file without its table under the other, which
// JoinSplitTable puts together again.
bool RenameTable(const std::string& folder, const std::string& from, const std::string& to) {
    std::vector<const char*> done;
    for (const char* extension : kExtensions) {
        std::string source = TablePath(folder, from, extension);
        if (!sys::FileExists(source))
            continue;
        if (!sys::RenameNoReplace(source, TablePath(folder, to, extension))) {
            for (const char* back : done) {
                sys::RenameNoReplace(TablePath(folder, to, back), TablePath(folder, from, back));
            }
            return false;
        }
        done.push_back(extension);
    }
    return true;
}

bool Has(const std::string& folder, const std::string& base, const char* extension) {
    return sys::FileExists(TablePath(folder, base, extension));
}

// The base names of the scenario table and of the tables kept aside in the folder.
std::vector<std::string> TableBases(const std::string& folder) {
    std::vector<std::string> bases;
    for (const std::string& name : sys::ListFolder(sys::NativePath(folder))) {
        if (name.size() < 4 || name.rfind("nyr01", 0) != 0)
            continue;
        const std::string base = name.substr(0, name.size() - 4);
        const std::string extension = name.substr(name.size() - 4);
        if ((extension == ".dbf" || extension == ".dbt") &&
            (base == "nyr01" || base.rfind("nyr01_old", 0) == 0) &&
            std::find(bases.begin(), bases.end(), base) == bases.end())
            bases.push_back(base);
    }
    return bases;
}

// A memo file without its table that holds the pristine memo is what a stopped seeding left,
// unless a stopped change kept the table it belongs to aside (see JoinSplitTable).
bool IsPristineMemo(const std::string& folder) {
    auto ours = sys::ReadWholeFile(TablePath(folder, "nyr01", "dbt"));
    auto pristine = sys::ReadWholeFile(BackupFolderPath() + "nyr01.dbt");
    return ours && pristine && *ours == *pristine;
}

// A change stopped while it kept an outdated table aside (or put it back) left the table under
// one name and its memo file (and index) under the other. When the folder holds exactly one
// table without its memo file and exactly one memo file without its table, and one of the two is
// the scenario table's, the memo file and index join the table; the rename is then finished or
// undone, whichever the table's name says. A memo file that holds no memo (the pristine one) may
// be a stopped seeding's as well as the kept table's own: it joins the table when a stopped change
// to this folder recorded that it kept the table under that name (`keptBefore`), and it is
// otherwise left for the seeding, which takes it as its own.
void JoinSplitTable(const std::string& folder, const std::string& keptBefore) {
    std::vector<std::string> tableOnly, memoOnly;
    for (const std::string& base : TableBases(folder)) {
        const bool table = Has(folder, base, "dbf");
        if (table != Has(folder, base, "dbt"))
            (table ? tableOnly : memoOnly).push_back(base);
    }
    if (tableOnly.size() != 1 || memoOnly.size() != 1)
        return;
    const std::string& to = tableOnly[0];
    const std::string& from = memoOnly[0];
    if (to != "nyr01" && (from != "nyr01" || (IsPristineMemo(folder) && to != keptBefore)))
        return;
    for (const char* extension : {"mdx", "dbt"}) {
        if (Has(folder, from, extension) && !Has(folder, to, extension))
            sys::RenameNoReplace(TablePath(folder, from, extension),
                                 TablePath(folder, to, extension));
    }
}

const char* kUnchanged = "\nThe data folder was not changed.";

// A change that keeps an outdated table aside records the folder and the name first, so that a
// second try after a stop, which finds the table already aside, still tells the person where it
// went; the record goes once the change is committed or undone.
constexpr const char* kKeptTableRecord = "keptold.drv";

void RecordKeptTable(const std::string& folder, const std::string& keptAs) {
    // Only that note depends on it: the change itself goes on without it.
    sys::WriteWholeFile(ProgramPath(kKeptTableRecord), sys::CanonicalPath(folder) + "\n" + keptAs);
}

void DropKeptTableRecord() {
    sys::DeleteFile(ProgramPath(kKeptTableRecord));
}

// The name a stopped change to this folder kept its outdated table under, when that table is
// still there under it; "" else.
std::string KeptByStoppedChange(const std::string& folder) {
    const std::optional<std::string> record = sys::ReadWholeFile(ProgramPath(kKeptTableRecord));
    const std::string start = sys::CanonicalPath(folder) + "\n";
    if (!record || record->rfind(start, 0) != 0)
        return "";
    const std::string keptAs = record->substr(start.size());
    const bool tableName =
        keptAs.rfind("nyr01_old", 0) == 0 && keptAs.find_first_of("/\\\n") == std::string::npos;
    return tableName && Has(folder, keptAs, "dbf") ? keptAs : "";
}

}  // namespace

std::string OldTableBaseName(const std::string& folder) {
    auto taken = [&](const std::string& base) {
        return Has(folder, base, "dbf") || Has(folder, base, "dbt") || Has(folder, base, "mdx");
    };
    std::string base = "nyr01_old";
    for (int n = 2; taken(base); ++n) {
        base = "nyr01_old" + std::to_string(n);
    }
    return base;
}

DataFolderChange CommitDataFolder(const std::string& folder) {
    DataFolderChange change;
    // What an earlier change to this folder, stopped half-way, left is cleared or completed first.
    RemoveTableTemporaries(folder);
    const std::string keptBefore = KeptByStoppedChange(folder);
    JoinSplitTable(folder, keptBefore);
    std::string table = sys::NativePath(folder + kScenarioTable);
    std::string keptAs;
    if (sys::FileExists(table) && IsOutdated(table)) {
        keptAs = OldTableBaseName(folder);
        RecordKeptTable(folder, keptAs);
        if (!RenameTable(folder, "nyr01", keptAs)) {
            DropKeptTableRecord();
            change.error =
                "The outdated scenario table in the new folder could not be kept "
                "aside under another name." +
                std::string(kUnchanged);
            return change;
        }
    }
    auto undoKeep = [&] {
        if (keptAs.empty())
            return;  // a record a stopped change left stays for the next try
        RenameTable(folder, keptAs, "nyr01");
        DropKeptTableRecord();
    };
    bool seeded = false;
    if (!sys::FileExists(table)) {
        SeedResult seed = SeedScenarioTable(BackupFolderPath(), folder);
        if (!seed.copied) {
            undoKeep();
            change.error = !seed.refusal.empty()
                               ? seed.refusal
                               : "Error copying data files to new location.\n" + seed.failure;
            change.error += kUnchanged;
            return change;
        }
        seeded = true;
    }
    // A failure from here on puts the folder back as it was found.
    auto undoSeed = [&] {
        if (seeded) {
            for (const char* extension : kExtensions) {
                sys::DeleteFile(TablePath(folder, "nyr01", extension));
            }
        }
        undoKeep();
    };
    std::string opened = OpenScenarioTable(table);
    if (!opened.empty()) {
        undoSeed();
        OpenScenarioTable(sys::NativePath(DataFolder + kScenarioTable));
        change.error = "The scenario table in the new folder could not be opened:\n" + opened +
                       std::string(kUnchanged);
        return change;
    }
    if (!sys::WriteWholeFile(ProgramPath(kDataDriveFile), folder + "\n")) {
        OpenScenarioTable(sys::NativePath(DataFolder + kScenarioTable));
        undoSeed();
        change.error =
            "The data folder could not be recorded in data.drv." + std::string(kUnchanged);
        return change;
    }
    DataFolder = folder;
    change.committed = true;
    if (keptAs.empty())
        keptAs = keptBefore;
    if (!keptAs.empty()) {
        change.note = "The scenario table in " + folder +
                      " was older than this program's tables.\nIt was kept as " + keptAs +
                      ".dbf and the pristine table was copied in its place.";
    }
    if (std::string readOnly = CasesCannotBeSavedNote(); !readOnly.empty())
        change.note += (change.note.empty() ? "" : "\n\n") + readOnly;
    // The last write: a change stopped before it is told again by the next change.
    DropKeptTableRecord();
    return change;
}
