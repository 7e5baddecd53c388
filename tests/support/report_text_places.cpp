// The report document's values by their places.
#include "tests/support/report_text_places.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace test_support {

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
    // A heading with another straight under it, no value between, heads a group: the headings
    // after it, to the part's end or the next group, are within it ("group / heading"), as the
    // doses at each percentile site of an industry category are.
    std::string group, own;
    bool headingLast = false;
    auto headed = [&](const std::string& title) {
        if (headingLast)
            group = own;
        own = title;
        heading = group.empty() ? own : group + " / " + own;
        headingLast = true;
    };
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
            group.clear();
            own.clear();
            headingLast = false;
            columns.clear();
        } else if (columns.size() > 1 && cells.size() == columns.size()) {
            ++row;
            headingLast = false;
            for (size_t c = 0; c < cells.size(); ++c) {
                if (release)
                    values.emplace(ReportPlace{release, part, heading, RowLabel(columns[c], row)},
                                   cells[c]);
            }
        } else if (cells.size() > 1 && line.find(": ") == std::string::npos) {
            headed(line);
            columns = cells;
            row = 0;
        } else if (const size_t colon = line.find(": "); colon != std::string::npos) {
            std::string value = line.substr(colon + 2);
            value = value.substr(0, value.find(' '));
            headingLast = false;
            if (release)
                values.emplace(ReportPlace{release, part, heading, line.substr(0, colon)}, value);
        } else if (line.back() != '.') {
            // A line ending in a full stop is a sentence under the values, not a heading.
            headed(line);
        }
        previous = line;
    }
    return values;
}

}  // namespace test_support
