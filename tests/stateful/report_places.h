// The report document read as a person reads it: each value at its place, the release its part
// is headed with, the part's title, the heading above the value and the value's label.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace stateful {

// release number, part title, heading within the part ("" before the first), label.
using ReportPlace = std::tuple<int, std::string, std::string, std::string>;

// The label of a table's cell: its column's heading and the row's number from 1.
std::string RowLabel(const std::string& column, int row);

// The value texts of a report's text by their places (the first text of each place).
std::map<ReportPlace, std::string> ReportValues(const std::string& text);

// What a place must show: a value (negative: "N/A"), or a fixed text.
struct PlacedValue {
    ReportPlace place;
    double value = 0;
    std::string text;  // when not "", the text the place shows
    bool blank = false;  // the place shows no text at all
};

// The differences between the places' texts and the values they must show, and the parts missing
// from the report, added to problems under the format's name.
void CheckReportPlaces(const std::map<ReportPlace, std::string>& report,
                       const std::vector<PlacedValue>& expected, const std::string& format,
                       std::vector<std::string>& problems);

}  // namespace stateful
