// The rows of a case table as an independent reader (python3-dbfread) sees them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace consumer_test {

// One row: its fields by name, each as the reader's text of the value (memo fields left out).
using StoredRow = std::map<std::string, std::string>;

// The rows of the table at path, deleted rows left out, in record order; empty when the table
// cannot be read. A test fails when the reader itself fails.
std::vector<StoredRow> StoredRows(const std::string& path);

// The rows of the table whose key field PMN_ID is the id.
std::vector<StoredRow> StoredRowsOf(const std::string& path, const std::string& id);

// A numeric field of a row as a number.
double NumberOf(const StoredRow& row, const std::string& field);

}  // namespace consumer_test
