// Writing a new table (and its memo file) in one go.
#include "platform/tables/create.h"

#include <optional>
#include <set>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/tables/error.h"
#include "platform/tables/field_codec.h"
#include "platform/tables/memo_file.h"

namespace tables {
namespace {

// Throws TableError for an empty field list, a field FieldDefProblem rejects, a repeated name,
// more than 255 fields or a record over 65535 bytes. Each field is checked before the count, so a
// bad field is reported first; length starts at 1 as in LayOutFields and BlankRecord.
void CheckFields(const std::string& path, const std::vector<FieldDef>& fields) {
    if (fields.empty())
        throw TableError(path, "", "a table needs at least one field");
    std::set<std::string> names;
    int length = 1;
    for (const auto& f : fields) {
        std::string problem = FieldDefProblem(f);
        if (!problem.empty())
            throw TableError(path, f.name, problem);
        if (!names.insert(f.name).second)
            throw TableError(path, f.name, "the field is defined twice");
        length += f.width;
    }
    if (fields.size() > 255)
        throw TableError(path, "", "a table holds at most 255 fields");
    if (length > 65535)
        throw TableError(path, "", "the record is longer than 65535 bytes");
}

}  // namespace

// Offsets follow one another from 1: widths 10 and 8 give offsets 1 and 11, for a 19-byte record.
void LayOutFields(std::vector<FieldDef>& fields) {
    int offset = 1;
    for (auto& f : fields) {
        f.offset = offset;
        offset += f.width;
    }
}

// All spaces, 1 plus the sum of the widths; WriteNewTable refuses any row whose bytes differ from
// this length.
std::string BlankRecord(const std::vector<FieldDef>& fields) {
    std::size_t length = 1;
    for (const auto& f : fields)
        length += std::size_t(f.width);
    return std::string(length, ' ');
}

namespace {

// Both files are written whole beside their names before either is renamed into place, so a
// failed write (a full disk) leaves the old table and memo file together as they were.
void PutInPlace(const std::string& table, const std::string& tableBytes, const std::string& memo,
                const std::string& memoBytes) {
    // The memo is staged before the table, so when staging the table fails, the staged memo can be
    // deleted and neither name is touched.
    std::optional<std::string> stagedMemo;
    if (!memo.empty()) {
        stagedMemo = sys::StageBytes(memoBytes, memo);
        if (!stagedMemo)
            throw TableError(memo, "", "cannot write the memo file (the disk may be full)");
    }
    const std::optional<std::string> stagedTable = sys::StageBytes(tableBytes, table);
    if (!stagedTable) {
        if (stagedMemo)
            sys::DeleteFile(*stagedMemo);
        throw TableError(table, "", "cannot write the table (the disk may be full)");
    }
    // The memo file goes first: a stop between the renames leaves the table that reads it.
    if (stagedMemo && !sys::RenameFile(*stagedMemo, memo)) {
        // Neither file has been renamed yet, so both staged copies are removed and the old table
        // and memo stay as they were.
        sys::DeleteFile(*stagedMemo);
        sys::DeleteFile(*stagedTable);
        throw TableError(memo, "", "cannot put the memo file in place");
    }
    if (!sys::RenameFile(*stagedTable, table)) {
        sys::DeleteFile(*stagedTable);
        throw TableError(table, "", "cannot put the table in place");
    }
}

}  // namespace

// Builds the whole table in memory (header with the row count, each row with its memo pointers,
// the end-of-file mark) and the memo file beside it, then puts both in place. Memo pointers go at
// field.offset as given, so the offsets must already be laid out, as LayOutFields does.
void WriteNewTable(const std::string& path, std::vector<FieldDef> fields, DbfVersion version,
                   const std::vector<NewRow>& rows) {
    std::string native = sys::NativePath(path);
    CheckFields(native, fields);
    std::string table = BuildHeader(fields, version, static_cast<std::uint32_t>(rows.size()));
    bool hasMemo = false;
    for (const auto& f : fields)
        hasMemo = hasMemo || f.type == FieldType::Memo;
    bool dbase4 = version == DbfVersion::DBase4;
    std::string memoPath = hasMemo ? MemoPathOf(native) : "";
    std::string memo = hasMemo ? MemoFile::HeaderBlock(memoPath, dbase4) : "";
    std::string blank = BlankRecord(fields);
    for (const auto& row : rows) {
        if (row.bytes.size() != blank.size())
            throw TableError(native, "", "a row of the wrong length was given");
        std::string record = row.bytes;
        for (const auto& [index, text] : row.memos) {
            // at() throws std::out_of_range for a memo index beyond the fields.
            const FieldDef& field = fields.at(std::size_t(index));
            if (field.type != FieldType::Memo)
                throw TableError(native, field.name, "not a memo field");
            std::uint32_t block = 0;
            // An empty text writes no memo blocks and points at block 0.
            if (!text.empty()) {
                // The next block is the memo size in 512-byte blocks: with 1024 bytes so far, the
                // text starts at block 2.
                block = static_cast<std::uint32_t>(memo.size() / 512);
                memo += MemoFile::EncodeBlocks(text, dbase4);
            }
            std::string pointer;
            EncodeMemoBlock(field, block, pointer);
            record.replace(std::size_t(field.offset), pointer.size(), pointer);
        }
        table += record;
    }
    table += kEndOfFile;
    // The first four bytes of the memo header get the total block count, e.g. 3 for a 1536-byte
    // memo.
    if (hasMemo) {
        WriteU32(reinterpret_cast<unsigned char*>(memo.data()),
                 static_cast<std::uint32_t>(memo.size() / 512));
    }
    PutInPlace(native, table, memoPath, memo);
}

}  // namespace tables
