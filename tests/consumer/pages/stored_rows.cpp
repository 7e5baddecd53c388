// Reads case tables through python3-dbfread, a reader that shares no code with the program.
#include "tests/consumer/pages/stored_rows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "tests/support/command_output.h"

namespace consumer_test {
namespace {

// Fields are separated by the unit separator and rows end with a line end; texts are printed as
// UTF-8 whatever the table's code page was.
const char* const kReader = R"(
import sys, dbfread
table = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict',
                    ignore_missing_memofile=True)
for row in table:
    print('\x1f'.join(k + '=' + str(v) for k, v in row.items() if k != 'COMMENTS'))
)";

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    if (start < text.size())
        parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

std::vector<StoredRow> StoredRows(const std::string& path) {
    // One script per process: tests run side by side.
    const std::string script =
        ::testing::TempDir() + "read_case_rows_" + std::to_string(getpid()) + ".py";
    if (std::FILE* file = std::fopen(script.c_str(), "w")) {
        std::fputs(kReader, file);
        std::fclose(file);
    }
    const std::string command =
        "PYTHONIOENCODING=utf-8 /usr/bin/python3 '" + script + "' '" + path + "'";
    const test_support::CommandRun reader = test_support::RunCommand(command);
    if (!reader.started) {
        ADD_FAILURE() << "cannot start the reader";
        return {};
    }
    EXPECT_EQ(reader.status, 0) << "the reader failed on " << path;
    std::vector<StoredRow> rows;
    for (const std::string& line : Split(reader.output, '\n')) {
        StoredRow row;
        for (const std::string& cell : Split(line, '\x1f')) {
            const size_t equals = cell.find('=');
            row[cell.substr(0, equals)] = cell.substr(equals + 1);
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<StoredRow> StoredRowsOf(const std::string& path, const std::string& id) {
    std::vector<StoredRow> found;
    for (const StoredRow& row : StoredRows(path)) {
        auto key = row.find("PMN_ID");
        if (key != row.end() && key->second == id)
            found.push_back(row);
    }
    return found;
}

double NumberOf(const StoredRow& row, const std::string& field) {
    auto cell = row.find(field);
    if (cell == row.end()) {
        ADD_FAILURE() << "no field " << field;
        return 0;
    }
    return std::strtod(cell->second.c_str(), nullptr);
}

}  // namespace consumer_test
