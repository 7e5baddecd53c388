// A small reader of dBASE III table bytes of the test's own: the live rows as field texts, with no
// use of the program's table layer, so that a check reads what any other reader would.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stateful {

struct DbfField {
    std::string name;
    char type = 'C';
    int width = 0;
    int decimals = 0;
};

// One live row: field name -> the field's text with its padding trimmed.
using DbfRow = std::map<std::string, std::string>;

struct DbfTable {
    std::vector<DbfField> fields;
    std::vector<DbfRow> rows;  // rows marked deleted are left out
};

// The table the bytes hold; nullopt with a reason when they are no dBASE table (a header or
// record that runs past the end, a field of no width, a record length that is not its fields').
std::optional<DbfTable> ParseDbf(std::string_view bytes, std::string* why = nullptr);

// The file's bytes ("" when it cannot be read).
std::string ReadFileBytes(const std::string& path);

// A table of the program folder the test runs on (relative path, "/" separated), read once.
const std::optional<DbfTable>& ShippedTable(const std::string& relative);

// A numeric field's text as a number: 0 for blank text, nullopt for text that is no number.
std::optional<double> FieldNumber(const DbfRow& row, const std::string& name);

}  // namespace stateful
