// The report document read as a person reads it: each value at its place, the release its part
// is headed with, the part's title, the heading above the value and the value's label.
#pragma once

#include <map>
#include <string>
#include <tuple>

namespace test_support {

// release number, part title, heading within the part ("" before the first; "group / heading"
// under a group of headings), label.
using ReportPlace = std::tuple<int, std::string, std::string, std::string>;

// The label of a table's cell: its column's heading and the row's number from 1.
std::string RowLabel(const std::string& column, int row);

// The value texts of a report's text by their places (the first text of each place).
std::map<ReportPlace, std::string> ReportValues(const std::string& text);

}  // namespace test_support
