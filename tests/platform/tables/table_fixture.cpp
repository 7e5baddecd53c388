// Shared helpers for the table tests: a scratch folder and small tables made from text.
#include "tests/platform/tables/table_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/tables/create.h"
#include "platform/tables/field_codec.h"
#include "tests/support/command_output.h"
#include "tools/dbfmake/schema_file.h"

namespace tables_test {

// mkdtemp fills in the six X's of the pattern in place, which is why the string's own buffer is
// passed, and creates the folder; a failure throws, so no test runs without its folder.
ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tables_test_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

// Removes the folder and everything in it; the error_code overload keeps a failed removal from
// throwing out of the destructor.
ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Cell i fills field i of the parsed schema: fields.at throws when a row has more cells than
// fields, and fields past the last cell keep the blank record's bytes.
void MakeTable(const std::string& path, const std::string& schema,
               const std::vector<std::vector<std::string>>& rows, tables::DbfVersion version) {
    std::vector<tables::FieldDef> fields = dbfmake::ParseSchema(schema);
    tables::LayOutFields(fields);
    std::vector<tables::NewRow> records;
    for (const auto& cells : rows) {
        tables::NewRow row;
        row.bytes = tables::BlankRecord(fields);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const tables::FieldDef& field = fields.at(i);
            // Memo cells go into the row's memo map, keyed by field index, and not into the record
            // bytes.
            if (field.type == tables::FieldType::Memo) {
                row.memos[int(i)] = cells[i];
                continue;
            }
            std::string bytes;
            // A non-empty problem text means the cell cannot be encoded for its field, and that
            // text becomes the thrown message.
            std::string problem = tables::EncodeFromText(field, cells[i], bytes);
            if (!problem.empty())
                throw std::runtime_error(problem);
            // The encoded bytes overwrite the blank record starting at the field's offset.
            row.bytes.replace(std::size_t(field.offset), bytes.size(), bytes);
        }
        records.push_back(row);
    }
    tables::WriteNewTable(path, fields, version, records);
}

std::string RunCommand(const std::string& command, int* status) {
    const test_support::CommandRun run = test_support::RunCommand(command);
    if (!run.started)
        throw std::runtime_error("cannot run " + command);
    // Status is optional: a null pointer skips the exit code, while a command that could not start
    // throws instead.
    if (status != nullptr)
        *status = test_support::ExitCode(run);
    return run.output;
}

std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened gives an empty string, since nothing is copied from the stream.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // Binary and truncating, so the file ends up holding exactly these bytes; a failed write is
    // not reported.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace tables_test
