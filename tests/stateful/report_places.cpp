// The report document's values checked at their places.
#include "tests/stateful/report_places.h"

#include <set>

#include "tests/stateful/worked_doses.h"

namespace stateful {

// Each expected place is looked up by its whole key: release, part, heading and label. A miss
// counts as a missing part when no entry in the report has the same release and part. Otherwise it
// counts as a label that was not printed. A found place is compared either by exact text or
// through Shows.
void CheckReportPlaces(const std::map<ReportPlace, std::string>& report,
                       const std::vector<PlacedValue>& expected, const std::string& format,
                       std::vector<std::string>& problems) {
    // These are the release and part pairs already reported as missing. A part that is absent from
    // the report then adds one problem, not one for each expected place inside it.
    std::set<std::pair<int, std::string>> missingParts;
    for (const PlacedValue& v : expected) {
        const auto& [release, part, heading, label] = v.place;
        auto found = report.find(v.place);
        const std::string where = "the " + format + " report, release " +
                                  std::to_string(release) + ", \"" + part + "\", " +
                                  (heading.empty() ? "" : "\"" + heading + "\", ") + label;
        if (found == report.end()) {
            bool partThere = false;
            // This scans every entry in the report. The part counts as present if any label at all
            // is printed under the same release and part.
            for (const auto& [place, text] : report)
                partThere |= std::get<0>(place) == release && std::get<1>(place) == part;
            if (!partThere) {
                if (missingParts.insert({release, part}).second)
                    problems.push_back("the " + format + " report has no part \"" + part +
                                       "\" for release " + std::to_string(release));
            } else {
                problems.push_back(where + ": not printed");
            }
            continue;
        }
        // A blank place must be empty. A place with a fixed text must equal that text. Otherwise
        // the text is ReportText of the value, and the mismatch message quotes that text.
        const std::string must = v.blank ? "" : !v.text.empty() ? v.text : ReportText(v.value);
        // Blank and fixed-text places must match exactly. A value goes through Shows with
        // ReportText, so a printed text can pass without being identical to the text quoted in the
        // message.
        const bool shown = v.blank || !v.text.empty() ? found->second == must
                                                      : Shows(found->second, v.value, ReportText);
        if (!shown)
            problems.push_back(where + ": \"" + found->second + "\", must be \"" + must + "\"");
    }
}

}  // namespace stateful
