// Cases stored in case tables: one record per case, keyed by the chemical id.
#include "consumer/data/case_table.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include <optional>
#include <utility>
#include <vector>

#include "consumer/data/case_fields.h"
#include "consumer/data/case_table_check.h"
#include "consumer/data/table_connection.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/temporaries.h"
#include "platform/sys/text.h"

namespace consumer {
namespace {

using namespace tables::dbi;

// The case-table index on the chemical id.
const char* const kCaseIndex = "PMN.NDX";

// Positions the cursor on the case: by exact id, or by record number when the id is empty.
// True when the case is there.
bool FindCase(TableConnection& table, int recordNumber, const std::string& id) {
    CursorHandle cursor = table.Cursor();
    if (id.empty()) {
        DbiSetToBegin(cursor);
        if (recordNumber < 1)
            return false;
        return DbiSetToRecordNo(cursor, static_cast<std::uint32_t>(recordNumber)) == kOk;
    }
    DbiOpenIndex(cursor, kCaseIndex, 0);
    DbiSwitchToIndex(cursor, kCaseIndex, "", 0, false);
    DbiSetToBegin(cursor);
    RecordBuffer found;
    if (DbiGetRecordForKey(cursor, true, 0, static_cast<unsigned>(id.size()), id, &found) != kOk) {
        return false;
    }
    std::string key;
    DbiGetField(cursor, 1, found, key);
    return key == id;
}

void ReadFields(TableConnection& table, ExposureInputs& in, ExposureResults& results) {
    const auto& fields = CaseFields();
    for (unsigned i = 0; i < fields.size(); ++i) {
        const CaseField& field = fields[i];
        const unsigned number = i + 1;
        switch (field.kind) {
            case CaseField::Kind::Text:
                table.Read(number, in.*field.text);
                break;
            case CaseField::Kind::Whole:
                table.Read(number, number == kAgeGroupField ? in.StoredAgeGroup : in.*field.whole);
                break;
            case CaseField::Kind::Number:
                table.Read(number, in.*field.number);
                break;
            case CaseField::Kind::Result:
                table.Read(number, results[field.result]);
                break;
        }
    }
    // A row stored with another averaging time (an older program's) is averaged over its years.
    SetYearsOfUse(in, in.YEARSOFUSE);
}

void ReadComments(TableConnection& table, ExposureInputs& in) {
    CursorHandle cursor = table.Cursor();
    RecordBuffer& record = table.Record();
    in.Comments.clear();
    if (DbiOpenBlob(cursor, record, kCommentsField, OpenMode::ReadOnly) != kOk)
        return;
    std::uint32_t size = 0;
    DbiGetBlobSize(cursor, record, kCommentsField, size);
    std::string text;
    if (size > 0 && DbiGetBlob(cursor, record, kCommentsField, 0, size, text) == kOk) {
        in.Comments = text;
    }
    DbiFreeBlob(cursor, record, kCommentsField);
}

// The first `width` characters of a UTF-8 text.
std::string CutToWidth(const std::string& text, int width) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (characters == static_cast<size_t>(width))
            return text.substr(0, i);
        ++characters;
    }
    return text;
}

// Writes the fields; the numbers of fields cut or left out are collected.
void WriteFields(TableConnection& table, const ExposureInputs& in, const ExposureResults& results,
                 std::vector<unsigned>& cut, std::vector<unsigned>& lost) {
    CursorHandle cursor = table.Cursor();
    RecordBuffer& record = table.Record();
    const auto& fields = CaseFields();
    for (unsigned i = 0; i < fields.size(); ++i) {
        const CaseField& field = fields[i];
        const unsigned number = i + 1;
        DBIResult status = kOk;
        switch (field.kind) {
            case CaseField::Kind::Text: {
                const std::string& text = in.*field.text;
                std::string stored = CutToWidth(text, field.width);
                if (stored != text)
                    cut.push_back(number);
                status = DbiPutField(cursor, number, record, stored);
                break;
            }
            case CaseField::Kind::Whole:
                status = DbiPutField(cursor, number, record, in.*field.whole);
                break;
            case CaseField::Kind::Number:
                status = DbiPutField(cursor, number, record, in.*field.number);
                break;
            case CaseField::Kind::Result:
                status = DbiPutField(cursor, number, record, results[field.result]);
                break;
        }
        if (status != kOk) {
            DbiPutBlankField(cursor, number, record);
            lost.push_back(number);
        }
    }
}

std::string FieldList(const std::vector<unsigned>& numbers) {
    std::string list;
    for (unsigned number : numbers)
        list += (list.empty() ? "" : ", ") + std::to_string(number);
    return list;
}

void ReportCutFields(const std::vector<unsigned>& cut, const std::vector<unsigned>& lost) {
    if (cut.empty() && lost.empty())
        return;
    std::string text = "The case was saved.";
    if (!cut.empty()) {
        text += "\nText longer than its field was cut to fit (fields " + FieldList(cut) + ").";
    }
    if (!lost.empty()) {
        text +=
            "\nValues too large for their field were not stored (fields " + FieldList(lost) + ").";
    }
    forms::ShowMessage(text, "Note", forms::Icon::Information);
}

// The records that hold the case of exactly this id, in record order (more than one only when a
// save was cut short between writing the case and removing its older copy).
std::vector<std::uint32_t> RecordsOfCase(TableConnection& table, const std::string& id);

// The stored row of the case: the bytes of the last record of its id; none when the table holds
// no such case.
std::optional<std::string> CaseRow(TableConnection& table, const std::string& id) {
    const std::vector<std::uint32_t> records = RecordsOfCase(table, id);
    CursorHandle cursor = table.Cursor();
    RecordBuffer record;
    if (records.empty() || DbiSetToRecordNo(cursor, records.back()) != kOk ||
        DbiGetRecord(cursor, LockMode::NoLock, record) != kOk)
        return std::nullopt;
    return record.bytes;
}

// The case row this program last read from a table or saved into one, as it then stood, so that
// a save over it can tell whether another program changed it since.
struct WatchedRow {
    std::string table;  // the table's file, canonical
    std::string id;
    std::optional<std::string> row;  // none: the table did not hold the case
};
std::optional<WatchedRow> gWatchedRow;

void WatchRow(TableConnection& table, const std::string& tablePath, const std::string& id) {
    gWatchedRow = WatchedRow{sys::CanonicalPath(tablePath), id, CaseRow(table, id)};
}

}  // namespace

void LoadCase(const std::string& tableName, const std::string& folder, int recordNumber,
              const std::string& idText, ExposureInputs& inputs, ExposureResults& results) {
    const std::string tablePath = sys::JoinPath(folder, tableName + ".dbf");
    TableConnection table(folder, tableName, OpenMode::ReadOnly);
    if (!table.IsOpen()) {
        forms::ShowMessage(
            CaseTableOpenMessage(tablePath, sys::JoinPath(ModelTableFolder(), "com.dbf")), "Error",
            forms::Icon::Error);
        return;
    }
    gWatchedRow.reset();
    if (idText.empty()) {
        // Without an id the record of that number is read; when there is none, the blank
        // record is.
        if (FindCase(table, recordNumber, idText)) {
            DbiGetRecord(table.Cursor(), LockMode::NoLock, table.Record());
        }
    } else {
        // A case the table does not hold is watched all the same: another program may save it.
        const bool found = FindCase(table, recordNumber, idText) &&
                           DbiGetRecord(table.Cursor(), LockMode::NoLock, table.Record()) == kOk;
        if (!found) {
            WatchRow(table, tablePath, idText);
            return;
        }
    }
    ReadFields(table, inputs, results);
    ReadComments(table, inputs);
    WatchRow(table, tablePath, inputs.IdNumber);
}

namespace {

// The cases of the table from its last record to its first, deleted records left out.
std::vector<StoredCase> ListCasesOf(TableConnection& table) {
    std::vector<StoredCase> cases;
    CursorHandle cursor = table.Cursor();
    std::uint32_t count = 0;
    DbiGetRecordCount(cursor, count);
    RecordBuffer record;
    DbiInitRecord(cursor, record);
    for (std::uint32_t n = count; n >= 1; --n) {
        if (DbiSetToRecordNo(cursor, n) != kOk ||
            DbiGetRecord(cursor, LockMode::NoLock, record) != kOk)
            continue;
        std::string id;
        DbiGetField(cursor, 1, record, id);
        cases.push_back({static_cast<int>(n), id});
    }
    return cases;
}

std::vector<std::uint32_t> RecordsOfCase(TableConnection& table, const std::string& id) {
    std::vector<std::uint32_t> found;
    for (const StoredCase& stored : ListCasesOf(table)) {
        if (stored.id == id)
            found.insert(found.begin(), stored.recordNumber);
    }
    return found;
}

// Writes the case into the record buffer and the table: over the current record or appended.
DBIResult WriteCase(TableConnection& table, bool modify, const ExposureInputs& inputs,
                    const ExposureResults& results, std::vector<unsigned>& cut,
                    std::vector<unsigned>& lost) {
    CursorHandle cursor = table.Cursor();
    RecordBuffer& record = table.Record();
    if (modify) {
        DbiGetRecord(cursor, LockMode::WriteLock, record);
    } else {
        DbiInitRecord(cursor, record);
    }
    WriteFields(table, inputs, results, cut, lost);
    DbiOpenBlob(cursor, record, kCommentsField, OpenMode::ReadWrite);
    DbiPutBlob(cursor, record, kCommentsField, 0,
               static_cast<std::uint32_t>(inputs.Comments.size()), inputs.Comments.data());
    DBIResult status =
        modify ? DbiModifyRecord(cursor, record, true) : DbiAppendRecord(cursor, record);
    DbiFreeBlob(cursor, record, kCommentsField);
    return status;
}

// A case saved again moves to the end of its table, so that the table's order is the order in
// which its cases were last saved: the new copy is written first, then the older one removed.
DBIResult SaveKeyedCase(TableConnection& table, const std::string& id, const ExposureInputs& inputs,
                        const ExposureResults& results, std::vector<unsigned>& cut,
                        std::vector<unsigned>& lost) {
    CursorHandle cursor = table.Cursor();
    std::vector<std::uint32_t> older = RecordsOfCase(table, id);
    std::uint32_t count = 0;
    DbiGetRecordCount(cursor, count);
    if (older.size() == 1 && older[0] == count) {
        DbiSetToRecordNo(cursor, count);
        return WriteCase(table, true, inputs, results, cut, lost);
    }
    DBIResult status = WriteCase(table, false, inputs, results, cut, lost);
    if (status != kOk)
        return status;
    for (std::uint32_t recordNumber : older) {
        if (DbiSetToRecordNo(cursor, recordNumber) == kOk)
            DbiDeleteRecord(cursor);
    }
    return kOk;
}

}  // namespace

std::vector<StoredCase> ListCases(const std::string& tableName, const std::string& folder) {
    TableConnection table(folder, tableName, OpenMode::ReadOnly);
    if (!table.IsOpen())
        return {};
    return ListCasesOf(table);
}

namespace {

const char* const kNotOpened = "it or its memo file could not be opened as a case table";

// Writes the case into the table (see SaveCase). Empty when it is written, else why not.
std::string WriteCaseInto(const std::string& tableName, const std::string& folder,
                          int recordNumber, const std::string& idText,
                          const ExposureInputs& inputs, const ExposureResults& results) {
    TableConnection table(folder, tableName, OpenMode::ReadWrite);
    if (!table.IsOpen())
        return kNotOpened;
    std::vector<unsigned> cut;
    std::vector<unsigned> lost;
    DBIResult status = kOk;
    if (idText.empty()) {
        const bool modify = FindCase(table, recordNumber, idText);
        status = WriteCase(table, modify, inputs, results, cut, lost);
    } else {
        status = SaveKeyedCase(table, idText, inputs, results, cut, lost);
    }
    if (status != kOk) {
        std::string message;
        DbiGetErrorString(status, message);
        return message.empty() ? "the case could not be written into it" : message;
    }
    ReportCutFields(cut, lost);
    return "";
}

}  // namespace

bool SaveCase(const std::string& tableName, const std::string& folder, int recordNumber,
              const std::string& idText, const ExposureInputs& inputs,
              const ExposureResults& results) {
    const std::string problem =
        WriteCaseInto(tableName, folder, recordNumber, idText, inputs, results);
    if (problem.empty())
        return true;
    const std::string cause = problem == kNotOpened ? "" : "\n" + problem;
    forms::ShowMessage("Unable to save file - SrcFile = " + tableName + " SrcDir = " + folder + cause,
                       "Error", forms::Icon::Error);
    return false;
}

namespace {

// The memo file beside a table file: its last letter changed to "t".
std::string MemoFileOf(const std::string& tablePath) {
    std::string memo = tablePath;
    memo.back() = memo.back() == 'F' ? 'T' : 't';
    return memo;
}

// The staged table in its folder: the table's file and its memo file, the memo file either the
// table's own (linked, so that it is appended to in place) or the template's.
bool StageTable(const std::string& stage, const std::string& tableFile, const std::string& memoFile,
                const std::string& tableSource, const std::string& ownMemo,
                const std::string& templateMemo) {
    if (!sys::MakeFolder(stage) || !sys::CopyBytes(tableSource, tableFile))
        return false;
    if (!ownMemo.empty())
        return ::symlink(ownMemo.c_str(), memoFile.c_str()) == 0;
    return sys::CopyBytes(templateMemo, memoFile);
}

// A whole save that failed names the table and why; the case is not saved.
void ReportUnsaved(const std::string& table, const std::string& cause) {
    const bool ended = !cause.empty() && cause.back() == '.';
    forms::ShowMessage("The case could not be saved in " + table + ": " + cause + (ended ? "" : "."),
                       "Error", forms::Icon::Error);
}

// What stops a file being written at path, or what failed where nothing found explains it.
std::string WriteProblemOr(const std::string& path, const std::string& failed) {
    const std::string problem = sys::WriteProblem(path);
    return problem.empty() ? failed : problem;
}

// The case row of the table as it stands now; none when the table holds no such case or cannot
// be read.
std::optional<std::string> CaseRowNow(const std::string& table, const std::string& id) {
    const std::string name = sys::FileNamePart(table);
    TableConnection connection(sys::FolderPart(table) + "/", name.substr(0, name.rfind('.')),
                               OpenMode::ReadOnly);
    if (!connection.IsOpen())
        return std::nullopt;
    return CaseRow(connection, id);
}

// True when the save would write over the case's row in the table after another program changed
// it since this one read or saved it there. A row taken away since is no change lost.
bool RowChangedElsewhere(const std::string& table, const std::string& id) {
    if (!gWatchedRow || gWatchedRow->table != table || gWatchedRow->id != id)
        return false;
    const std::optional<std::string> now = CaseRowNow(table, id);
    return now && now != gWatchedRow->row;
}

// Why the case cannot be saved into the table at all, found before anything is written, since a
// failure in its staging copy would come after the other tables of the save were written: the
// table may not be written; it is no case table (damaged, cut short, other fields; a fresh save
// replaces it whole); the memo file the saved table goes on appending to cannot take the case's
// comments; or another program changed the case's row there since this one read it. Empty when
// none of these.
std::string SaveProblem(const std::string& table, const std::string& templateFolder, bool fresh,
                        const std::string& id) {
    const std::string memo = MemoFileOf(table);
    // A memo file left without its table is replaced by the template's; a folder is not.
    if (sys::FolderExists(memo))
        return WriteProblemOr(memo, "a folder stands in the place of its memo file " + memo);
    if (!sys::FileExists(table))
        return "";
    // The rename would replace a table the person may not write all the same.
    if (::access(table.c_str(), W_OK) != 0)
        return WriteProblemOr(table, "the table may not be written");
    const std::string cases = sys::JoinPath(templateFolder, "com.dbf");
    if (!fresh) {
        const std::string problem = CaseTableProblem(table, cases);
        if (!problem.empty())
            return "it is not a KIV case table. " + problem;
    }
    std::string problem = MemoFileProblem(memo, fresh ? cases : table);
    if (!problem.empty())
        return problem;
    if (!fresh && RowChangedElsewhere(table, id)) {
        return "the case " + sys::Trim(id) +
               " stored there was changed by another program since it was read here, and saving "
               "would replace that change. Open the case again to see it as it is now stored, "
               "or give this case another id on the Introduction page to keep both";
    }
    return "";
}

// Refuses the save with a message naming the table and what stops it; true when refused.
bool RefuseSave(const std::string& table, const std::string& templateFolder, bool fresh,
                const std::string& id) {
    const std::string problem = SaveProblem(table, templateFolder, fresh, id);
    if (!problem.empty())
        ReportUnsaved(table, problem);
    return !problem.empty();
}

// How long a save waits for another program's save into the same folder to end.
constexpr int kLockWaitMs = 5000;

// Holds the folder of a case table for one save: another program's save into a table there waits
// until this one has put its table in place, so that neither stages a copy the other then
// replaces, nor appends a memo block where the other is writing one. Released with the process.
class FolderSaveLock {
  public:
    explicit FolderSaveLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0)
            return;  // the staging in that folder fails and says so
        for (int waited = 0; ::flock(fd_, LOCK_EX | LOCK_NB) != 0; waited += 20) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;  // a folder that takes no lock (a network share) is saved into unheld
            if (waited >= kLockWaitMs) {
                busy_ = true;
                return;
            }
            ::usleep(20000);
        }
    }
    ~FolderSaveLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderSaveLock(const FolderSaveLock&) = delete;
    FolderSaveLock& operator=(const FolderSaveLock&) = delete;
    // True when another program kept saving into the folder for longer than a save waits.
    bool Busy() const { return busy_; }

  private:
    int fd_;
    bool busy_ = false;
};

}  // namespace

bool SaveCaseWhole(const std::string& tablePath, const std::string& templateFolder, bool fresh,
                   const std::string& idText, const ExposureInputs& inputs,
                   const ExposureResults& results) {
    const std::string table = sys::CanonicalPath(tablePath);
    const std::string memo = MemoFileOf(table);
    const std::string folder = sys::FolderPart(table);
    const std::string name = sys::FileNamePart(table);
    const FolderSaveLock lock(folder);
    if (lock.Busy()) {
        ReportUnsaved(table, "another program is saving a case into " + folder +
                                 "; try again when it has finished");
        return false;
    }
    // What a stopped save of this table left beside it goes first; so does a staging of this
    // process. The folder may hold the person's own files, named as temporaries are: they stay.
    sys::RemoveStaleTemporariesOf(table);
    sys::RemoveStaleTemporariesOf(memo);
    const std::string stage = sys::TemporaryBeside(table);
    sys::RemoveTemporaryFolder(stage);
    const std::string stagedTable = sys::JoinPath(stage, name);
    const std::string stagedMemo = sys::JoinPath(stage, sys::FileNamePart(memo));
    const bool existing = sys::FileExists(table);
    if (RefuseSave(table, templateFolder, fresh, idText))
        return false;
    // A table's own memo file is kept whenever the table is: a memo block is never written over,
    // so a stop before the rename leaves the table reading its memos as they were.
    const std::string ownMemo = existing && sys::FileExists(memo) ? memo : "";
    bool saved = StageTable(stage, stagedTable, stagedMemo,
                            fresh || !existing ? sys::JoinPath(templateFolder, "com.dbf") : table,
                            ownMemo, sys::JoinPath(templateFolder, "com.dbt"));
    if (!saved) {
        ReportUnsaved(table, WriteProblemOr(table, "no working copy of the table could be "
                                                   "written in " + folder +
                                                   " (the disk may be full)"));
    }
    const size_t point = name.rfind('.');
    if (saved) {
        // The staging copy is the program's own: a failure there is told of the table.
        const std::string problem =
            WriteCaseInto(name.substr(0, point), stage + "/", 1, idText, inputs, results);
        if (!problem.empty()) {
            ReportUnsaved(table, problem);
            saved = false;
        }
    }
    // A new memo file goes into place before the table that reads it: a stop between the two
    // leaves no table, as before.
    std::string unplaced;
    if (saved && ownMemo.empty() && !sys::RenameFile(stagedMemo, memo))
        unplaced = memo;
    else if (saved && !sys::RenameFile(stagedTable, table))
        unplaced = table;
    if (!unplaced.empty()) {
        saved = false;
        ReportUnsaved(table, WriteProblemOr(unplaced, "the saved copy could not replace " +
                                                          unplaced));
    }
    sys::RemoveTemporaryFolder(stage);
    // The case's row there is now this program's: a later save of it compares with this one.
    if (saved && !fresh)
        gWatchedRow = WatchedRow{table, idText, CaseRowNow(table, idText)};
    return saved;
}

namespace {

// The table the case is kept in while it is saved into both tables.
std::string KeptCaseTable(const std::string& lastTable) {
    const std::string table = sys::NativePath(lastTable);
    const size_t point = table.rfind('.');
    return table.substr(0, point) + "save" + table.substr(point);
}

bool SaveIntoBoth(const std::string& lastTable, const std::string& collectingTable,
                  const std::string& templateFolder, const ExposureInputs& in,
                  const ExposureResults& results) {
    return SaveCaseWhole(lastTable, templateFolder, true, in.IdNumber, in, results) &&
           SaveCaseWhole(collectingTable, templateFolder, false, in.IdNumber, in, results);
}

// The table first, so that a stop between the two leaves no table that would be finished.
void RemoveKeptCase(const std::string& kept) {
    sys::DeleteFile(kept);
    sys::DeleteFile(MemoFileOf(kept));
}

}  // namespace

bool SaveCaseToBoth(const std::string& lastTable, const std::string& collectingTable,
                    const std::string& templateFolder, const ExposureInputs& inputs,
                    const ExposureResults& results) {
    const std::string kept = KeptCaseTable(lastTable);
    // A table that cannot take the case stops the save before anything is written: no table
    // holds the case then, and no kept case is left for every start to try again.
    const std::pair<std::string, bool> written[] = {
        {kept, true}, {lastTable, true}, {collectingTable, false}};
    for (const auto& [table, fresh] : written) {
        if (RefuseSave(sys::CanonicalPath(table), templateFolder, fresh, inputs.IdNumber))
            return false;
    }
    if (!SaveCaseWhole(kept, templateFolder, true, inputs.IdNumber, inputs, results))
        return false;
    // A save that fails leaves the kept case for the next start to try again.
    if (!SaveIntoBoth(lastTable, collectingTable, templateFolder, inputs, results))
        return false;
    RemoveKeptCase(kept);
    return true;
}

void ForgetCaseRow() {
    gWatchedRow.reset();
}

bool FinishSaveToBoth(const std::string& lastTable, const std::string& collectingTable,
                      const std::string& templateFolder) {
    const std::string kept = KeptCaseTable(lastTable);
    if (!sys::FileExists(kept))
        return true;
    const std::string name = sys::FileNamePart(kept);
    const std::string table = name.substr(0, name.rfind('.'));
    const std::string folder = sys::FolderPart(kept) + "/";
    if (ListCases(table, folder).empty()) {
        RemoveKeptCase(kept);
        return true;
    }
    ExposureInputs in;
    ExposureResults results;
    LoadCase(table, folder, 1, "", in, results);
    in.AgeGroup = in.StoredAgeGroup;
    if (!SaveIntoBoth(lastTable, collectingTable, templateFolder, in, results))
        return false;
    RemoveKeptCase(kept);
    return true;
}

}  // namespace consumer
