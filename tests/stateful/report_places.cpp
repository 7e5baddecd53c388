// The report document's values by their places.
#include "tests/stateful/report_places.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include "tests/stateful/worked_doses.h"

namespace stateful {

namespace {

std::string Trimmed(const std::string& line) {
    const size_t begin = line.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return "";
    const size_t end = line.find_last_not_of(" \t\r");
    return line.substr(begin, end - begin + 1);
}

// The release number of a part's head line "Case <id>, release <n>: <activity>", or 0.
int HeadRelease(const std::string& line) {
    if (line.rfind("Case ", 0) != 0)
        return 0;
    const size_t at = line.find(", release ");
    if (at == std::string::npos)
        return 0;
    return std::atoi(line.c_str() + at + 10);
}

// The cells of a line, ";" apart (a last cell of blanks is an empty cell).
std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns;
    std::istringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, ';'))
        columns.push_back(Trimmed(cell));
    if (!line.empty() && line.back() == ';')
        columns.push_back("");
    return columns;
}

}  // namespace

std::string RowLabel(const std::string& column, int row) {
    return column + " #" + std::to_string(row);
}

std::map<ReportPlace, std::string> ReportValues(const std::string& text) {
    std::map<ReportPlace, std::string> values;
    std::istringstream lines(text);
    std::string line, previous, part, heading;
    // A table's heading names its columns, "; " apart; each line under it is a row.
    std::vector<std::string> columns;
    int row = 0;
    int release = 0;
    while (std::getline(lines, line)) {
        line = Trimmed(line);
        if (line.empty())
            continue;
        const std::vector<std::string> cells = Columns(line);
        if (int n = HeadRelease(line)) {
            release = n;
            part = previous;
            heading.clear();
            columns.clear();
        } else if (columns.size() > 1 && cells.size() == columns.size()) {
            ++row;
            for (size_t c = 0; c < cells.size(); ++c) {
                if (release)
                    values.emplace(ReportPlace{release, part, heading, RowLabel(columns[c], row)},
                                   cells[c]);
            }
        } else if (cells.size() > 1 && line.find(": ") == std::string::npos) {
            heading = line;
            columns = cells;
            row = 0;
        } else if (const size_t colon = line.find(": "); colon != std::string::npos) {
            std::string value = line.substr(colon + 2);
            value = value.substr(0, value.find(' '));
            if (release)
                values.emplace(ReportPlace{release, part, heading, line.substr(0, colon)}, value);
        } else {
            heading = line;
        }
        previous = line;
    }
    return values;
}

void CheckReportPlaces(const std::map<ReportPlace, std::string>& report,
                       const std::vector<PlacedValue>& expected, const std::string& format,
                       std::vector<std::string>& problems) {
    std::set<std::pair<int, std::string>> missingParts;
    for (const PlacedValue& v : expected) {
        const auto& [release, part, heading, label] = v.place;
        auto found = report.find(v.place);
        const std::string where = "the " + format + " report, release " +
                                  std::to_string(release) + ", \"" + part + "\", " +
                                  (heading.empty() ? "" : "\"" + heading + "\", ") + label;
        if (found == report.end()) {
            bool partThere = false;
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
        const std::string must = v.blank ? "" : !v.text.empty() ? v.text : ReportText(v.value);
        const bool shown = v.blank || !v.text.empty() ? found->second == must
                                                      : Shows(found->second, v.value, ReportText);
        if (!shown)
            problems.push_back(where + ": \"" + found->second + "\", must be \"" + must + "\"");
    }
}

}  // namespace stateful
