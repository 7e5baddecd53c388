// The check after a results run against the doses worked from the stored rows.
#include "tests/stateful/results_check.h"

#include <set>

#include "tests/stateful/worked_doses.h"

namespace stateful {

namespace {

std::string FormatName(const ResultsSeen& seen) {
    return seen.word ? "Word-format" : "WordPerfect-format";
}

// Whether the text holds the value in the form given as a word of its own.
bool Holds(const std::string& text, double value, std::string (*format)(double)) {
    for (double v : {value, value * (1 + 1e-12), value * (1 - 1e-12)}) {
        const std::string shown = format(v);
        for (size_t at = text.find(shown); at != std::string::npos; at = text.find(shown, at + 1)) {
            const size_t end = at + shown.size();
            const bool before = at == 0 || !std::isdigit((unsigned char)text[at - 1]);
            const bool after = end == text.size() || !std::isdigit((unsigned char)text[end]);
            if (before && after)
                return true;
        }
    }
    return false;
}

// The rows of the chosen chemical, by key.
std::map<std::string, const DbfRow*> RowsOf(const DbfTable& table, const std::string& chemical) {
    std::map<std::string, const DbfRow*> rows;
    for (const DbfRow& row : table.rows) {
        const std::string& key = row.at("PMN_ID");
        if (key.rfind(chemical + ",", 0) == 0)
            rows[key] = &row;
    }
    return rows;
}

void CheckPage(const std::string& page, const std::map<std::string, const DbfRow*>& rows,
               const RunChoices& choices, const ResultsSeen& seen,
               std::vector<std::string>& problems) {
    std::set<std::string> listed, expected;
    auto shown = seen.fields.find(page);
    if (shown != seen.fields.end()) {
        for (const auto& [key, fields] : shown->second)
            listed.insert(key);
    }
    for (const auto& [key, row] : rows) {
        if (ListedOn(*row, choices, page))
            expected.insert(key);
    }
    if (listed != expected) {
        std::string text = "the " + page + " page lists";
        for (const std::string& key : listed)
            text += " " + key;
        text += ", must list";
        for (const std::string& key : expected)
            text += " " + key;
        problems.push_back(text);
    }
    auto printed = seen.printed.find(page);
    for (const std::string& key : expected) {
        if (!listed.count(key))
            continue;
        const auto& fields = shown->second.at(key);
        const bool wasPrinted = printed != seen.printed.end() && printed->second.first == key;
        for (const WorkedDose& dose : WorkedDoses(*rows.at(key), choices)) {
            if (dose.page != page)
                continue;
            const std::string& text = fields.at(dose.field);
            const std::string where = key + " " + page + " " + dose.field;
            if (!Shows(text, dose.value, PageText))
                problems.push_back(where + " shows \"" + text + "\", worked " +
                                   PageText(dose.value));
            if (dose.value <= 0)
                continue;  // "N/A" and 0.00 stand in every report many times
            // The printed page prints the page's texts; the document has no thousands grouping.
            if (wasPrinted && !Holds(printed->second.second, dose.value, PageText))
                problems.push_back(where + ": the printed page lacks " + PageText(dose.value));
            if (!Holds(seen.document, dose.value, ReportText))
                problems.push_back(where + ": the " + FormatName(seen) + " report lacks " +
                                   ReportText(dose.value));
        }
    }
}

}  // namespace

void CheckResults(const CaseModel& model, const DbfTable& table, const ResultsSeen& seen,
                  std::vector<std::string>& problems) {
    const ChemicalModel& chemical = model.Chosen();
    RunChoices choices;
    choices.health = chemical.health;
    choices.waterModule = chemical.waterModule;
    choices.landfillModule = model.landfillModule;
    choices.airModule = chemical.airModule;
    const std::map<std::string, const DbfRow*> rows = RowsOf(table, chemical.id);
    if (seen.document.empty() || seen.document.rfind("<error>", 0) == 0)
        problems.push_back("the " + FormatName(seen) +
                           " report cannot be read: " + seen.document.substr(0, 60));
    for (const std::string& page : ResultPages())
        CheckPage(page, rows, choices, seen, problems);
}

}  // namespace stateful
