// Reading back the result page, the printout, the document and the answer file.
#include "tests/consumer/stateful/output_checks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "tests/consumer/model/test_folder.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/consumer/pages/shown_values.h"
#include "tests/consumer/pages/text_recorder.h"

namespace consumer_stateful {
namespace {

using consumer_test::CompareShown;
using consumer_test::ShownValue;
using consumer_test::Squeezed;

// A dermal dose row: the dose's name as the labels spell it, and the case fields that hold its
// result and its averaging time. The page, printout and document checks all walk the same rows.
struct DoseLine {
    const char* dose;
    int result;
    int averagingTime;
};

// Every dermal check reads these rows in this order and stops at the first fault. ADD is the one
// row the checks let be absent.
const DoseLine kDoseLines[] = {
    {"LADD", fDermLadd, fDermLaddAt}, {"ADD", fDermAdd, fDermAddAt}, {"ADR", fDermAdr, fDermAdrAt}};

// Each branch works the doses again and keeps one of them. Any field other than the five gives
// 1.0. The value is marked not applicable when it equals kNotAssessed.
ShownValue Expected(const CaseRow& run, int field) {
    const double value = field == fDermLadd     ? WorkedDermalDoses(run).ladd
                         : field == fDermAdd    ? WorkedDermalDoses(run).add
                         : field == fDermAdr    ? WorkedDermalDoses(run).adr
                         : field == fDermAddAt  ? WorkedDermalDoses(run).addAt
                         : field == fDermLaddAt ? WorkedDermalDoses(run).laddAt
                                                : 1.0;
    return {value, value == kNotAssessed};
}

// The two numbers of a dose row (result, averaging time) against the worked ones.
std::string CompareRow(const char* where, const DoseLine& line,
                       const std::vector<std::string>& shown, const CaseRow& run) {
    // Fewer than two values means the row lost its result or its time. The count is reported
    // instead of indexing past the end.
    if (shown.size() < 2)
        return std::string(where) + ": the " + line.dose + " row shows " +
               std::to_string(shown.size()) + " values";
    std::string fault = CompareShown(shown[0], Expected(run, line.result));
    // The averaging time is compared only when the result agrees, so a call reports at most one
    // fault.
    if (fault.empty())
        fault = CompareShown(shown[1], Expected(run, line.averagingTime));
    return fault.empty() ? "" : std::string(where) + ", dermal " + line.dose + ": " + fault;
}

// A scenario class of 1 counts as a case without dermal results. Each dermal check returns empty
// for it.
bool HasDermal(const CaseRow& run) {
    return run.Number(fScenarioClass) != 1;
}

// Only "N/A" or a number counts as a value. Units, labels and other text drawn on the row's line
// are left out.
bool IsValueText(const std::string& text) {
    return Squeezed(text) == "N/A" || consumer_test::ReadsAsNumber(text);
}

}  // namespace

namespace {

// The values drawn to the right of each label whose text is head, one list per label, left to
// right.
std::vector<std::vector<std::string>> RowsLabelled(const consumer_test::TextRecorder& screen,
                                                   const std::string& head) {
    // Every label that matches head gives its own list, even an empty one. A row drawn twice is
    // therefore checked twice.
    std::vector<std::vector<std::string>> rows;
    const auto& texts = screen.Texts();
    for (const auto& label : texts) {
        if (Squeezed(label.text) != head)
            continue;
        std::vector<std::pair<double, std::string>> values;
        for (const auto& drawn : texts) {
            // A text belongs to the row when its vertical middle lies inside the label's box
            // widened by 2 on each side, and it starts right of the label. For example, a label
            // from 100 to 112 takes a value centred at 113 but not one at 115.
            const double middle = drawn.box.center().y();
            if (middle > label.box.top() - 2 && middle < label.box.bottom() + 2 &&
                drawn.box.left() > label.box.right() && IsValueText(drawn.text))
                values.push_back({drawn.box.left(), drawn.text});
        }
        // Sorting the pairs orders the values by their left edge. The result then comes before the
        // averaging time, as they stand left to right.
        std::sort(values.begin(), values.end());
        std::vector<std::string> shown;
        for (const auto& value : values)
            shown.push_back(value.second);
        rows.push_back(shown);
    }
    return rows;
}

// Shows the result page of the button as a person does, and draws it as the window shows it.
void DrawShownPage(consumer::KIVWindow& window, forms::TButton* button,
                   consumer_test::TextRecorder& screen) {
    // The results widget is rendered only after the click and Settle, so what is recorded is the
    // page as it stands once the click has been handled.
    consumer_test::Click(button);
    consumer_test::Settle();
    window.Results()->render(&screen);
}

// A row of a result table: its value, and its averaging time where the row has one.
std::string CompareValues(const std::string& where, const std::vector<std::string>& shown,
                          const ShownValue& value, const std::optional<ShownValue>& time) {
    // A row with an averaging time needs two values; one without needs only its result.
    const size_t needed = time ? 2 : 1;
    if (shown.size() < needed)
        return where + " shows " + std::to_string(shown.size()) + " values";
    std::string fault = CompareShown(shown[0], value);
    if (fault.empty() && time)
        fault = CompareShown(shown[1], *time);
    return fault.empty() ? "" : where + ": " + fault;
}

// The box writes the peak with three decimals from 0.01 to 10000 (0.0563 as 0.056): there it is
// right within half a thousandth and the worked value's own tolerance.
std::string ComparePeakBox(const std::string& where, const std::string& shown,
                           const ShownValue& expected) {
    // The shortcut applies only between 0.01 and 10000, and only when the shown text reads as a
    // number. For example, expected 0.0563 with tolerance 0 allows a difference up to 5e-4 +
    // 1e-6·0.0563, about 0.0005, so 0.056 (off by 0.0003) passes. Any other case goes through the
    // ordinary comparison.
    const double x = std::fabs(expected.number);
    double number = 0;
    if (!expected.notApplicable && x >= 0.01 && x <= 10000 &&
        consumer_test::ReadsAsNumber(Squeezed(shown), &number) &&
        std::fabs(number - expected.number) <= 5e-4 + (1e-6 + expected.tolerance) * x)
        return "";
    return CompareValues(where, {shown}, expected, std::nullopt);
}

// Every row of each inhalation result where it is shown: its value, and its averaging time.
template <class RowsOf>
std::string InhalationRowsFault(const std::string& where, const InhalationShown& expected,
                                RowsOf rowsOf) {
    // For each line, rowsOf gives every place its label is found. A missing row is a fault only
    // for lines marked always, and the first fault found ends the check.
    for (const InhalationLine& line : InhalationLines(expected)) {
        const std::vector<std::vector<std::string>> rows = rowsOf(line);
        if (rows.empty() && line.always)
            return where + " shows no " + line.head + " row";
        for (const auto& row : rows) {
            // The peak concentration stands once more in a box of its own, without a time.
            const bool box = line.name == "Cp" && row.size() == 1;
            std::string fault =
                box ? ComparePeakBox(where + ", " + line.name, row[0], line.value)
                    : CompareValues(where + ", " + line.name, row, line.value, line.time);
            if (!fault.empty())
                return fault;
        }
    }
    return "";
}

}  // namespace

// A hidden dermal button means there is nothing to check, just as a case without dermal results
// does.
std::string ShownDoseFault(consumer::KIVWindow& window, const CaseRow& run) {
    if (!HasDermal(run) || !window.DermalButton()->isVisible())
        return "";
    consumer_test::TextRecorder screen(window.Results()->width(), window.Results()->height(), 96);
    DrawShownPage(window, window.DermalButton(), screen);
    for (const DoseLine& line : kDoseLines) {
        // The label as drawn once blanks are squeezed, e.g. "LADD (mg/kg-day)". Only the first row
        // found with it is compared.
        const std::string head = std::string(line.dose) + " (mg/kg-day)";
        const auto rows = RowsLabelled(screen, head);
        if (rows.empty()) {
            if (line.result == fDermAdd)
                continue;  // the linked page has no ADD row
            return "the dermal page shows no " + head + " row";
        }
        std::string fault = CompareRow("the dermal page", line, rows[0], run);
        if (!fault.empty())
            return fault;
    }
    return "";
}

// Six rows in a fixed order. ADR and Cp share the acute averaging time, and only ADD and ADC may
// be missing.
std::vector<InhalationLine> InhalationLines(const InhalationShown& shown) {
    return {{"LADD (mg/kg-day)", "LADD", shown.ladd, shown.laddAt, true},
            {"LADC (mg/m3)", "LADC", shown.ladc, shown.ladcAt, true},
            {"ADD (mg/kg-day)", "ADD", shown.add, shown.addAt, false},
            {"ADC (mg/m3)", "ADC", shown.adc, shown.adcAt, false},
            {"ADR (mg/kg-day)", "ADR", shown.adr, shown.acuteAt, true},
            {"Cp (mg/m3)", "Cp", shown.cp, shown.acuteAt, true}};
}

// A hidden inhalation button gives an empty result without drawing the page.
std::string ShownInhalationFault(consumer::KIVWindow& window, const InhalationShown& expected) {
    if (!window.InhalationButton()->isVisible())
        return "";
    consumer_test::TextRecorder screen(window.Results()->width(), window.Results()->height(), 96);
    DrawShownPage(window, window.InhalationButton(), screen);
    return InhalationRowsFault("the inhalation page", expected, [&](const InhalationLine& line) {
        return RowsLabelled(screen, line.head);
    });
}

namespace {

// The printout's pages, as pdftotext separates them.
std::vector<std::string> PrintedPages(const std::string& pdf) {
    // pdftotext puts a form feed between pages, so splitting on it gives one string per page. The
    // text after the last feed becomes the last element, even when it is empty.
    const std::string text = consumer_test::CommandOutput("pdftotext -layout '" + pdf + "' -");
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', start)) {
        pages.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    pages.push_back(text.substr(start));
    return pages;
}

// The values after the head on every line of the page that begins with it ("pot" or "abs" after
// the dose's name taken out).
std::vector<std::vector<std::string>> PrintedRows(const std::string& page, const std::string& name,
                                                  const std::string& head) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& raw : consumer_test::Lines(page)) {
        // The mark is dropped only where it directly follows the name and one blank. For example,
        // with name "LADD", "LADD pot (mg/kg-day) ..." finds "pot " at 5, equal to 4 + 1, and
        // becomes "LADD (mg/kg-day) ...".
        std::string squeezed = Squeezed(raw);
        for (const char* mark : {"pot ", "abs "}) {
            size_t at = squeezed.find(mark);
            if (at != std::string::npos && at == name.size() + 1)
                squeezed.erase(at, 4);
        }
        if (squeezed.rfind(head + " ", 0) != 0)
            continue;
        std::vector<std::string> shown;
        // A blank is added at the end so the last word splits off like the others. Only words that
        // read as values are kept, in print order.
        std::string rest = squeezed.substr(head.size() + 1) + " ";
        for (size_t blank = rest.find(' '); blank != std::string::npos; blank = rest.find(' ')) {
            if (IsValueText(rest.substr(0, blank)))
                shown.push_back(rest.substr(0, blank));
            rest.erase(0, blank + 1);
        }
        rows.push_back(shown);
    }
    return rows;
}

}  // namespace

// The dermal doses are read from the third page. Unlike the screen check, every matching line is
// compared, and a missing ADD row is let pass.
std::string PrintedDoseFault(const std::string& pdf, const CaseRow& run) {
    if (!HasDermal(run))
        return "";
    const std::vector<std::string> pages = PrintedPages(pdf);
    if (pages.size() < 3)
        return "the printout has " + std::to_string(pages.size()) + " pages";
    for (const DoseLine& line : kDoseLines) {
        const auto rows = PrintedRows(pages[2], line.dose, std::string(line.dose) + " (mg/kg-day)");
        if (rows.empty() && line.result != fDermAdd)
            return std::string("the printout shows no dermal ") + line.dose + " row";
        for (const auto& row : rows) {
            std::string fault = CompareRow("the printout", line, row, run);
            if (!fault.empty())
                return fault;
        }
    }
    return "";
}

std::string DocumentedDoseFault(const std::string& path, const CaseRow& run) {
    if (!HasDermal(run))
        return "";
    // The document names each dose with the dose type's mark: "abs" for an Absorbed case and "pot"
    // otherwise, e.g. "LADDabs (mg/kg-day)".
    const std::string mark = run.Text(fDoseType) == "Absorbed" ? "abs" : "pot";
    std::map<std::string, std::string> values;
    bool inDermal = false;
    for (const std::string& raw : consumer_test::Lines(consumer_test::Wpd2Text(path))) {
        const std::string line = Squeezed(raw);
        if (line == "Comments:")
            break;
        // A line starting with "KIV ", or naming an input section, ends the section before it.
        // Only the dermal estimates heading turns collection on, and "Comments:" ends the reading.
        if (line.rfind("KIV ", 0) == 0 || line == "Dermal Inputs" || line == "Inhalation Inputs")
            inDermal = line == "KIV Dermal Exposure Estimates";
        // Each "name: value" line inside the section is kept by its name. A name seen twice keeps
        // its last value.
        size_t colon = line.find(": ");
        if (inDermal && colon != std::string::npos)
            values[line.substr(0, colon)] = line.substr(colon + 2);
    }
    for (const DoseLine& line : kDoseLines) {
        auto dose = values.find(std::string(line.dose) + mark + " (mg/kg-day)");
        auto at = values.find(std::string(line.dose) + " Averaging Time (days)");
        if (dose == values.end() || at == values.end()) {
            if (line.result == fDermAdd)
                continue;
            return std::string("the document shows no dermal ") + line.dose;
        }
        // The document gives the result and the time on separate lines. They are passed as a
        // two-value row, so CompareRow holds them to the same rule as the page rows.
        std::string fault = CompareRow("the document", line, {dose->second, at->second}, run);
        if (!fault.empty())
            return fault;
    }
    return "";
}

// The inhalation rows are read from the second page.
std::string PrintedInhalationFault(const std::string& pdf, const InhalationShown& expected) {
    const std::vector<std::string> pages = PrintedPages(pdf);
    if (pages.size() < 2)
        return "the printout has " + std::to_string(pages.size()) + " pages";
    return InhalationRowsFault(
        "the printout, inhalation", expected,
        [&](const InhalationLine& line) { return PrintedRows(pages[1], line.name, line.head); });
}

std::string DocumentedInhalationFault(const std::string& path, const InhalationShown& expected) {
    std::map<std::string, std::string> values;
    bool inInhalation = false;
    for (const std::string& raw : consumer_test::Lines(consumer_test::Wpd2Text(path))) {
        const std::string line = Squeezed(raw);
        if (line == "Comments:")
            break;
        if (line.rfind("KIV ", 0) == 0 || line == "Dermal Inputs" || line == "Inhalation Inputs")
            inInhalation = line == "KIV Inhalation Exposure Estimates";
        size_t colon = line.find(": ");
        if (inInhalation && colon != std::string::npos)
            values[line.substr(0, colon)] = line.substr(colon + 2);
    }
    for (const InhalationLine& line : InhalationLines(expected)) {
        // The unit is the head from its first blank on, e.g. " (mg/m3)" for "LADC (mg/m3)", which
        // gives the key "LADCpot (mg/m3)". Here only the value is compared, not the time, and all
        // six rows must be present.
        const std::string unit = line.head.substr(line.head.find(' '));
        auto value = values.find(line.name + "pot" + unit);
        if (value == values.end())
            return "the document shows no inhalation " + line.name;
        std::string fault = CompareShown(value->second, line.value);
        if (!fault.empty())
            return "the document, inhalation " + line.name + ": " + fault;
    }
    return "";
}

// The file must hold exactly 16 lines, and the line numbers used below count from 1.
std::string AnswerFileFault(const std::string& text, const std::optional<CaseRow>& stored,
                            const std::map<int, double>& typed, double sentHands) {
    std::vector<std::string> lines = consumer_test::Lines(text);
    if (lines.size() != 16)
        return "nyrout.txt holds " + std::to_string(lines.size()) + " lines";
    auto number = [&](int line) { return std::strtod(lines[line - 1].c_str(), nullptr); };
    // Lines 3 to 11 and the case fields they come from.
    const std::pair<int, int> inputs[] = {{3, fWfMedian},   {4, fWf90},     {5, fBodyWeight},
                                          {6, fInhalAfter}, {7, fLifetime}, {8, fAreaBody},
                                          {9, fAreaHands},  {10, fYears},   {11, fInhalDuring}};
    const std::pair<int, int> results[] = {
        {12, fInhLadc}, {13, fInhLadd}, {14, fInhAdr}, {15, fDermLadd}, {16, fDermAdr}};
    // Sent and held values agree within a relative part plus an absolute 5.1e-7. A value rounded
    // to six decimals, so off by at most 5e-7, still passes when it is near zero.
    auto near = [](double sent, double held, double relative) {
        return std::fabs(sent - held) <= relative * std::fabs(held) + 5.1e-7;
    };
    // Results count as sent when any of the five result lines differs from kNotAssessed. Only then
    // must the inputs also match the stored row.
    bool assessed = false;
    for (const auto& [line, field] : results)
        assessed = assessed || number(line) != kNotAssessed;
    for (const auto& [line, field] : inputs) {
        auto it = typed.find(field);
        // Line 1 names the product the case went back with; only Bar Soap (7) has hands.
        if (field == fAreaHands && lines[0] != "7") {
            if (!near(number(line), sentHands, 1e-12))
                return "nyrout.txt line 9 sends the hands ratio " + lines[8] + " where " +
                       std::to_string(sentHands) + " was sent for a product without hands";
            continue;
        }
        // A typed value is checked first and then, when results were sent, the stored case's
        // value; both must hold.
        if (it != typed.end() && !near(number(line), it->second, 1e-12))
            return "nyrout.txt line " + std::to_string(line) + " sends " + lines[line - 1] +
                   " where the person typed " + std::to_string(it->second);
        if (assessed && stored && !near(number(line), stored->Number(field), 1e-12))
            return "nyrout.txt line " + std::to_string(line) + " sends " + lines[line - 1] +
                   " with results, where the case run holds " + stored->Text(field);
    }
    if (!assessed)
        return "";
    if (!stored)
        return "nyrout.txt sends results of a case not stored";
    // Results are held to half a percent of the stored values, far looser than the 1e-12 used for
    // inputs.
    for (const auto& [line, field] : results) {
        if (!near(number(line), stored->Number(field), 5e-3))
            return "nyrout.txt line " + std::to_string(line) + " sends " + lines[line - 1] +
                   " where the case holds " + stored->Text(field);
    }
    return "";
}

}  // namespace consumer_stateful
