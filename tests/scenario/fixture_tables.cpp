// Small dBASE tables made on the fly for the data layer tests, and a program folder holding them.
#include "fixture_tables.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/sys/text.h"
#include "platform/tables/create.h"
#include "platform/tables/table.h"
#include "tests/support/command_output.h"

namespace fixture {

// Parses a field spec of the form "NAME TYPE WIDTH [DECIMALS]" by whitespace, so "KOW N 10 3"
// gives a numeric field of width 10 with 3 decimals. The type letter is cast straight to
// FieldType.
tables::FieldDef Field(const std::string& fieldText) {
    std::istringstream in(fieldText);
    tables::FieldDef field;
    char type = 'C';
    in >> field.name >> type >> field.width;
    // A spec without decimals, such as "CHEMNAME C 40", leaves the stream at its end, and the
    // failed extraction does not touch the field, so it is set here.
    if (!(in >> field.decimals)) {
        field.decimals = 0;
    }
    field.type = static_cast<tables::FieldType>(type);
    return field;
}

// Creates an empty dBASE III table with the parsed fields. Any existing file at the path is
// written over.
void CreateTable(const std::string& nativePath, const std::vector<std::string>& fieldTexts) {
    std::vector<tables::FieldDef> fields;
    for (const std::string& fieldText : fieldTexts) {
        fields.push_back(Field(fieldText));
    }
    // One field name starting with an underscore is enough to send the whole table down the
    // direct-header path.
    const bool leadingUnderscore = std::any_of(fields.begin(), fields.end(), [](const auto& f) {
        return !f.name.empty() && f.name[0] == '_';
    });
    if (!leadingUnderscore) {
        tables::WriteNewTable(nativePath, fields, tables::DbfVersion::DBase3);
        return;
    }
    // The category table's field names begin with an underscore, which dBASE readers accept
    // but the table maker refuses; its header is written directly.
    std::string bytes = tables::BuildHeader(fields, tables::DbfVersion::DBase3, 0);
    // Only the header is written, with no rows, so the end-of-file marker follows it directly.
    bytes += tables::kEndOfFile;
    std::ofstream(nativePath, std::ios::binary) << bytes;
}

// Opens the table, appends one row, fills the named fields, then posts and closes it, so each call
// costs a full open and close. An empty text skips its field, which stays blank as appended.
void AppendRow(const std::string& nativePath,
               const std::vector<std::pair<std::string, std::string>>& values) {
    tables::Table table;
    table.Open(nativePath);
    table.Append();
    for (const auto& [name, text] : values) {
        if (text.empty()) {
            continue;
        }
        const tables::FieldDef& field = table.Fields()[std::size_t(table.FieldIndex(name))];
        switch (field.type) {
            case tables::FieldType::Numeric:
            case tables::FieldType::Float: {
                double value = 0;
                // Numeric and float fields take only text that ParseDouble accepts; anything else
                // throws before the row is posted.
                if (!sys::ParseDouble(text, value)) {
                    throw std::invalid_argument("not a number: " + text);
                }
                table.SetFloat(name, value);
                break;
            }
            case tables::FieldType::Logical:
                // Only the exact text "T" stores true, so "t", "Y" or "1" store false.
                table.SetBoolean(name, text == "T");
                break;
            default:
                table.SetString(name, text);
        }
    }
    table.Post();
    table.Close();
}

// mkdtemp replaces the six X characters in place, which is why the pattern is passed as writable
// string data. The folder is unique for each fixture.
TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrix-data-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

// Uses the error_code overload so that a failed removal never throws out of the destructor.
TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Makes any missing parent folders of the relative path, so "sub/x.dbf" creates "sub". It returns
// the path without creating the file itself.
std::string TempFolder::File(const std::string& relative) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    return file.string();
}

// Reads a stored row with Python's dbfread, outside the table code under test. The script prints
// the first record whose key field, as text, equals the key, one tab-separated name and value per
// line. Blank values come out as "", booleans as T or F, floats through repr, and line breaks are
// escaped so that each field stays on one line. No matching row gives an empty result.
std::vector<std::pair<std::string, std::string>> ReadRowIndependently(const std::string& nativePath,
                                                                      const std::string& keyField,
                                                                      const std::string& key) {
    const std::string script =
        "import sys\n"
        "from dbfread import DBF\n"
        "for r in DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict'):\n"
        "    if str(r[sys.argv[2]]) == sys.argv[3]:\n"
        "        for k, v in r.items():\n"
        "            if v is None: v = ''\n"
        "            elif isinstance(v, bool): v = 'T' if v else 'F'\n"
        "            elif isinstance(v, float): v = repr(v)\n"
        "            print(k + '\\t' + str(v).replace('\\n', '\\\\n').replace('\\r', '\\\\r'))\n"
        "        break\n";
    const std::string scriptPath = nativePath + ".read.py";
    std::ofstream(scriptPath) << script;
    const std::string command = "/usr/bin/python3 '" + scriptPath + "' '" + nativePath + "' '" +
                                keyField + "' '" + key + "'";
    const test_support::CommandRun reader = test_support::RunCommand(command);
    // Only a reader that does not start throws; any lines it did print are parsed as they are.
    if (!reader.started) {
        throw std::runtime_error("cannot run the independent reader");
    }
    std::vector<std::pair<std::string, std::string>> row;
    for (const std::string& line : test_support::OutputLines(reader.output)) {
        // A line without a tab gives the whole line as both name and value, since npos + 1 wraps
        // to 0.
        const auto tab = line.find('\t');
        row.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    // The script is written beside the table and removed once its output is read.
    std::remove(scriptPath.c_str());
    return row;
}

}  // namespace fixture
