// Reading back the result page, the printout, the document and the answer file.
#include "tests/consumer/stateful/output_checks.h"

#include <algorithm>
#include <cmath>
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

struct DoseLine {
    const char* dose;
    int result;
    int averagingTime;
};

const DoseLine kDoseLines[] = {
    {"LADD", fDermLadd, fDermLaddAt}, {"ADD", fDermAdd, fDermAddAt}, {"ADR", fDermAdr, fDermAdrAt}};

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
    if (shown.size() < 2)
        return std::string(where) + ": the " + line.dose + " row shows " +
               std::to_string(shown.size()) + " values";
    std::string fault = CompareShown(shown[0], Expected(run, line.result));
    if (fault.empty())
        fault = CompareShown(shown[1], Expected(run, line.averagingTime));
    return fault.empty() ? "" : std::string(where) + ", dermal " + line.dose + ": " + fault;
}

bool HasDermal(const CaseRow& run) {
    return run.Number(fScenarioClass) != 1;
}

bool IsValueText(const std::string& text) {
    return Squeezed(text) == "N/A" || consumer_test::ReadsAsNumber(text);
}

}  // namespace

std::string ShownDoseFault(consumer::KIVWindow& window, const CaseRow& run) {
    if (!HasDermal(run) || !window.DermalButton()->isVisible())
        return "";
    consumer_test::Click(window.DermalButton());
    consumer_test::Settle();
    consumer_test::TextRecorder screen(window.Results()->width(), window.Results()->height(), 96);
    window.Results()->render(&screen);
    const auto& texts = screen.Texts();
    for (const DoseLine& line : kDoseLines) {
        const std::string head = std::string(line.dose) + " (mg/kg-day)";
        auto label = std::find_if(texts.begin(), texts.end(),
                                  [&](const auto& drawn) { return Squeezed(drawn.text) == head; });
        if (label == texts.end()) {
            if (line.result == fDermAdd)
                continue;  // the linked page has no ADD row
            return "the dermal page shows no " + head + " row";
        }
        std::vector<std::pair<double, std::string>> values;
        for (const auto& drawn : texts) {
            const double middle = drawn.box.center().y();
            if (middle > label->box.top() - 2 && middle < label->box.bottom() + 2 &&
                drawn.box.left() > label->box.right() && IsValueText(drawn.text))
                values.push_back({drawn.box.left(), drawn.text});
        }
        std::sort(values.begin(), values.end());
        std::vector<std::string> shown;
        for (const auto& value : values)
            shown.push_back(value.second);
        std::string fault = CompareRow("the dermal page", line, shown, run);
        if (!fault.empty())
            return fault;
    }
    return "";
}

std::string PrintedDoseFault(const std::string& pdf, const CaseRow& run) {
    if (!HasDermal(run))
        return "";
    const std::string text = consumer_test::CommandOutput("pdftotext -layout '" + pdf + "' -");
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', start)) {
        pages.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    pages.push_back(text.substr(start));
    if (pages.size() < 3)
        return "the printout has " + std::to_string(pages.size()) + " pages";
    for (const DoseLine& line : kDoseLines) {
        bool found = false;
        for (const std::string& raw : consumer_test::Lines(pages[2])) {
            std::string squeezed = Squeezed(raw);
            for (const char* mark : {"pot ", "abs "}) {
                size_t at = squeezed.find(mark);
                if (at != std::string::npos && at == std::string(line.dose).size() + 1)
                    squeezed.erase(at, 4);
            }
            const std::string head = std::string(line.dose) + " (mg/kg-day) ";
            if (squeezed.rfind(head, 0) != 0)
                continue;
            found = true;
            std::vector<std::string> shown;
            std::string rest = squeezed.substr(head.size()) + " ";
            for (size_t blank = rest.find(' '); blank != std::string::npos;
                 blank = rest.find(' ')) {
                if (IsValueText(rest.substr(0, blank)))
                    shown.push_back(rest.substr(0, blank));
                rest.erase(0, blank + 1);
            }
            std::string fault = CompareRow("the printout", line, shown, run);
            if (!fault.empty())
                return fault;
        }
        if (!found && line.result != fDermAdd)
            return std::string("the printout shows no dermal ") + line.dose + " row";
    }
    return "";
}

std::string DocumentedDoseFault(const std::string& path, const CaseRow& run) {
    if (!HasDermal(run))
        return "";
    const std::string mark = run.Text(fDoseType) == "Absorbed" ? "abs" : "pot";
    std::map<std::string, std::string> values;
    bool inDermal = false;
    for (const std::string& raw : consumer_test::Lines(consumer_test::Wpd2Text(path))) {
        const std::string line = Squeezed(raw);
        if (line == "Comments:")
            break;
        if (line.rfind("KIV ", 0) == 0 || line == "Dermal Inputs" || line == "Inhalation Inputs")
            inDermal = line == "KIV Dermal Exposure Estimates";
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
        std::string fault = CompareRow("the document", line, {dose->second, at->second}, run);
        if (!fault.empty())
            return fault;
    }
    return "";
}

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
    auto near = [](double sent, double held, double relative) {
        return std::fabs(sent - held) <= relative * std::fabs(held) + 5.1e-7;
    };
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
    for (const auto& [line, field] : results) {
        if (!near(number(line), stored->Number(field), 5e-3))
            return "nyrout.txt line " + std::to_string(line) + " sends " + lines[line - 1] +
                   " where the case holds " + stored->Text(field);
    }
    return "";
}

}  // namespace consumer_stateful
