// The report document's values checked at their places against the values they must show.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/report_text_places.h"

namespace stateful {

using test_support::ReportPlace;
using test_support::ReportValues;
using test_support::RowLabel;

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
