// A scenario table for one test.
#include "tests/predictor/scenario_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/sys/files.h"
#include "platform/sys/text.h"
#include "platform/tables/table.h"
#include "tests/support/command_output.h"
#include "tests/support/empty_scenario.h"

// Each RowValues becomes one appended, posted record. A numeric field's text is parsed with
// ParseDouble. If it does not parse, ASSERT_TRUE fails the test and returns from this function at
// once.
void MakeScenarioTable(const std::string& folder, const std::vector<RowValues>& rows) {
    test_support::CopyEmptyScenarioTable(folder);
    tables::Table table;
    table.Open(folder + "/nyr01.dbf");
    for (const RowValues& row : rows) {
        table.Append();
        for (const auto& [field, value] : row) {
            // The field's type is looked up by its index in the table's field list.
            const tables::FieldDef& def = table.Fields()[size_t(table.FieldIndex(field))];
            if (def.type == tables::FieldType::Numeric) {
                double number = 0;
                ASSERT_TRUE(sys::ParseDouble(value, number)) << field;
                table.SetFloat(field, number);
            } else {
                table.SetString(field, value);
            }
        }
        table.Post();
    }
    table.Close();
}

// The defaults come first. An extra with the same field name replaces its default, because
// assigning into the map overwrites the value.
RowValues ReleaseRow(const std::string& key, RowValues extra) {
    RowValues row = {{"PMN_ID", key},      {"RELEASES", "  XX"}, {"INCINREL", "10"},
                     {"INCINDAYS", "250"}, {"FUGREL", "1"},      {"FUGDAYLO", "365"},
                     {"INCIN_HI", "50"}};
    for (const auto& [field, value] : extra)
        row[field] = value;
    return row;
}

// The scan stops at the first row whose PMN_ID equals key. A non-null numeric field gives "%.15g",
// so 12.345678901234 comes back whole. A blank numeric field falls through to AsString, which the
// tests see as "". "<no row>" marks a missing key.
std::string FieldOf(const std::string& folder, const std::string& key, const std::string& field) {
    tables::Table table;
    table.Open(folder + "/nyr01.dbf");
    for (table.First(); !table.Eof(); table.Next()) {
        if (table.AsString("PMN_ID") != key)
            continue;
        const tables::FieldDef& def = table.Fields()[size_t(table.FieldIndex(field))];
        if (def.type == tables::FieldType::Numeric && !table.IsNull(field))
            return sys::Format("%.15g", table.AsFloat(field));
        return table.AsString(field);
    }
    return "<no row>";
}

// AsFloat is returned without formatting, so AnswerMatchesRow can compare values exactly.
double NumberOf(const std::string& folder, const std::string& key, const std::string& field) {
    tables::Table table;
    table.Open(folder + "/nyr01.dbf");
    for (table.First(); !table.Eof(); table.Next()) {
        if (table.AsString("PMN_ID") == key)
            return table.AsFloat(field);
    }
    return 0;
}

// The first four lines of chimra.out are paired in order with IREL_DOWN, ACUTE_CONC, IREL_DOWNF
// and ACUTECONCF. A missing file, fewer than four lines, an unparsable line or any inexact value
// gives false. NumberOf reopens the table for each field.
bool AnswerMatchesRow(const std::string& folder, const std::string& key) {
    std::vector<std::string> lines;
    if (!sys::ReadTextLines(folder + "/chimra.out", lines) || lines.size() < 4)
        return false;
    const char* fields[] = {"IREL_DOWN", "ACUTE_CONC", "IREL_DOWNF", "ACUTECONCF"};
    for (size_t i = 0; i < 4; ++i) {
        double value = 0;
        if (!sys::ParseDouble(lines[i], value) || value != NumberOf(folder, key, fields[i]))
            return false;
    }
    return true;
}

// The marker includes the closing quote, so key "A,1" cannot match a longer key such as "A,10".
// When the script fails, the returned text is not JSON, and ReadRowWithDbfread then reports it as
// a missing row.
std::string RowByDbfread(const std::string& folder, const std::string& key) {
    const std::string command = "/usr/bin/python3 " OMBRIX_SOURCE_DIR
                                "/tests/platform/tables/read_with_dbfread.py " +
                                folder + "/nyr01.dbf";
    const test_support::CommandRun dbfread = test_support::RunCommand(command);
    if (dbfread.status != 0)
        return "dbfread failed: " + dbfread.output;
    const std::string marker = "\"PMN_ID\": \"" + key + "\"";
    for (const std::string& line : test_support::OutputLines(dbfread.output)) {
        if (line.find(marker) != std::string::npos)
            return line;
    }
    return "";
}
