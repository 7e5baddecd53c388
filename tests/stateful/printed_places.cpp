// The printed result page's values by their places, from the words' boxes.
#include "tests/stateful/printed_places.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>

namespace stateful {

namespace {

// Entities are replaced in turn with "&amp;" last, so text such as "&amp;lt;" ends as "&lt;"
// rather than "<". Each search resumes one past the replacement, so a character just put in is
// never read again as the start of an entity.
std::string Unescaped(std::string text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), character);
    }
    return text;
}

// A table's cell is framed over 0.11 of the page's width from its column's left edge, where
// the heading starts; the value stands within it.
constexpr double kCellWidth = 0.11;

}  // namespace

// The table is built once, on the first call, and maps a result page and one of its field names to
// where the printed page shows that field's value. An unknown page or an unknown field on a known
// page gives nullopt.
std::optional<PrintedPlace> PrintedPlaceOf(const std::string& page, const std::string& field) {
    static const std::map<std::string, std::map<std::string, PrintedPlace>> places = [] {
        const std::string water = "Drinking Water Exposure Estimates";
        const std::string fish = "Fish Ingestion Exposure Estimates";
        const std::string flows = "Aquatic Exposure Estimates - Surface Water";
        const std::string ladd = "LADDpot (mg/kg/day)";
        const std::string adr = "ADRpot (mg/kg/day)";
        const std::string concentration = "Concentration (ug/L)";
        std::map<std::string, std::map<std::string, PrintedPlace>> p;
        auto& site = p["Site"];
        site["HarMeanConcSite"] = {flows, "", concentration, "Harmonic Mean"};
        site["Conc30q5Site"] = {flows, "", concentration, "30Q5"};
        site["Conc7q10Site"] = {flows, "", concentration, "7Q10"};
        site["Conc1q10Site"] = {flows, "", concentration, "1Q10"};
        site["DwLaddSite"] = {water, "", ladd, "Results"};
        site["DwLadcSite"] = {water, "", "LADCpot (mg/L)", "Results"};
        site["DwAdrSite"] = {water, "", adr, "Results"};
        site["FishLaddSite"] = {fish, "", ladd, "Results"};
        site["FishLadcSite"] = {fish, "", "LADCpot (mg/kg)", "Results"};
        site["FishAdrSite"] = {fish, "", adr, "Results"};
        auto& lake = p["Lake"];
        const std::string dilution = "Dilution Factors and Water Concentrations";
        // Gives the four Lake fields AcuteDilFactor, AcuteConc, ChronicDilFactor and ChronicConc,
        // each on its scenario's row.
        for (const std::string scenario : {"Acute", "Chronic"}) {
            lake[scenario + "DilFactor"] = {dilution, "", scenario + " Scenario", "Dil. Factor"};
            lake[scenario + "Conc"] = {dilution, "", scenario + " Scenario", "Water Conc."};
        }
        lake["FishLaddLake"] = {fish, "", ladd, "Results"};
        lake["FishLadcLake"] = {fish, "", "LADCpot (mg/kg)", "Results"};
        lake["FishAdrLake"] = {fish, "", adr, "Results"};
        auto& sic = p["Sic"];
        for (const std::string percentile : {"50", "10"}) {
            const std::string column = percentile + "%ile Res";
            sic["HarMeanConc" + percentile + "Sic"] = {flows, percentile + " %ile", concentration,
                                                       "Harmonic Mean"};
            sic["DwLadd" + percentile + "Sic"] = {water, "", ladd, column};
            sic["DwLadc" + percentile + "Sic"] = {water, "", "LADCpot (mg/L)", column};
            sic["DwAdr" + percentile + "Sic"] = {water, "", adr, column};
            sic["FishLadd" + percentile + "Sic"] = {fish, "", ladd, column};
            // The 50th percentile fish LADC field is keyed "FishLadc50aSic", which the percentile
            // pattern cannot build, so the key is chosen case by case here.
            sic[percentile == "50" ? "FishLadc50aSic" : "FishLadc10Sic"] = {
                fish, "", "LADCpot (mg/kg)", column};
            sic["FishAdr" + percentile + "Sic"] = {fish, "", adr, column};
        }
        p["Landfill"] = {
            {"ResLaddLand", {"Landfill Exposure Estimates", "", ladd, "Results"}},
            {"ResLadcLand", {"Landfill Exposure Estimates", "", "LADCpot (mg/L)", "Results"}}};
        auto& air = p["Air"];
        const std::string inhalation = "Inhalation Exposure Estimates";
        // The pairs hold plain C strings; x makes the suffix a std::string so that the "+" below
        // concatenates rather than adding pointers.
        for (auto [suffix, column] : {std::pair{"Fug", "Fug Results"}, {"Stk", "Stk Results"}}) {
            const std::string x = suffix;
            air["ResLadd" + x] = {inhalation, "", ladd, column};
            air["ResLadc" + x] = {inhalation, "", "LADCpot (mg/m\xc2\xb3)", column};
            air["ResAdr" + x] = {inhalation, "", adr, column};
        }
        const std::string model = "Plumo3 Model Results";
        air["ChronAirConc"] = {model, "", "Max Annual Ave Air Concentration:", "Stack"};
        air["AcuteAirConc"] = {model, "", "Max 24 Hr. Ave Air Concentration:", "Stack"};
        air["ChronAirConcFug"] = {model, "", "Max Annual Ave Air Concentration:", "Fugitive"};
        air["AcuteAirConcFug"] = {model, "", "Max 24 Hr. Ave Air Concentration:", "Fugitive"};
        return p;
    }();
    auto onPage = places.find(page);
    if (onPage == places.end())
        return std::nullopt;
    auto found = onPage->second.find(field);
    if (found == onPage->second.end())
        return std::nullopt;
    return found->second;
}

// Reads pdftotext -bbox output and keeps only the first page: its width and its words, grouped
// into lines by their tops. Lines are then sorted top to bottom and each line's words left to
// right, which Find and At rely on.
PrintedPage::PrintedPage(const std::string& bbox) {
    const std::regex item(
        "<page width=\"([0-9.]+)\"|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
        "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    int pages = 0;
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), item);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            // A second page tag raises the count past 1, so every word after it is skipped by the
            // check below.
            if (++pages == 1)
                width_ = std::stod(m[1]);
            continue;
        }
        if (pages != 1)
            continue;
        const double top = std::stod(m[3]), height = std::stod(m[5]) - top;
        Word word{Unescaped(m[6]), std::stod(m[2]), std::stod(m[4])};
        // A word belongs to the line whose top stands within half a line's height of its own.
        auto line = std::find_if(lines_.begin(), lines_.end(), [&](const Line& l) {
            // For example, a line at top 100 with height 10 takes a word at top 104 (4 < 5), while
            // a word at top 106 starts a new line.
            return std::abs(l.top - top) < 0.5 * std::max(l.height, height);
        });
        if (line == lines_.end())
            lines_.push_back({top, height, {word}});
        else
            line->words.push_back(word);
    }
    std::sort(lines_.begin(), lines_.end(),
              [](const Line& a, const Line& b) { return a.top < b.top; });
    for (Line& line : lines_)
        std::sort(line.words.begin(), line.words.end(),
                  [](const Word& a, const Word& b) { return a.left < b.left; });
}

// The top line's words joined by single spaces; "" when the page held no words.
std::string PrintedPage::FirstLine() const {
    std::string text;
    if (!lines_.empty()) {
        for (const Word& w : lines_.front().words)
            text += (text.empty() ? "" : " ") + w.text;
    }
    return text;
}

// Looks from line `from` down for the text as consecutive words joined by single spaces, giving
// the line and the index of its first word. With anywhere false the run must start at the line's
// first word. A run stops growing once it is as long as the text: for "Harmonic Mean", words
// "Harmonic", "Mean" give "Harmonic" and then a match.
std::optional<std::pair<size_t, size_t>> PrintedPage::Find(size_t from, const std::string& text,
                                                           bool anywhere) const {
    for (size_t l = from; l < lines_.size(); ++l) {
        const std::vector<Word>& words = lines_[l].words;
        for (size_t first = 0; first < (anywhere ? words.size() : std::min<size_t>(1, words.size()));
             ++first) {
            std::string run;
            for (size_t w = first; w < words.size() && run.size() < text.size(); ++w) {
                run += (run.empty() ? "" : " ") + words[w].text;
                if (run == text)
                    return std::pair{l, first};
            }
        }
    }
    return std::nullopt;
}

// The title must open a line; the group, when given, must open a line below it; the row label must
// open a line below those. The column heading may stand anywhere on a line after the title but
// must lie above the row; the value is the row's first word, after its label, within that
// heading's cell.
std::optional<std::string> PrintedPage::At(const PrintedPlace& place) const {
    const auto title = Find(0, place.title, false);
    if (!title)
        return std::nullopt;
    size_t below = title->first + 1;
    if (!place.group.empty()) {
        const auto group = Find(below, place.group, false);
        if (!group)
            return std::nullopt;
        below = group->first + 1;
    }
    const auto row = Find(below, place.row, false);
    const auto heading = Find(title->first + 1, place.column, true);
    if (!row || !heading || heading->first >= row->first)
        return std::nullopt;
    const double left = lines_[heading->first].words[heading->second].left;
    // The row's words after its label, the first within the heading's cell.
    size_t labelWords = 0;
    // Counts the words making up the row label; Find already matched it at the line's start, so
    // the loop ends within the line.
    for (std::string run; run != place.row; ++labelWords)
        run += (run.empty() ? "" : " ") + lines_[row->first].words[labelWords].text;
    const std::vector<Word>& words = lines_[row->first].words;
    for (size_t w = labelWords; w < words.size(); ++w) {
        // On a page 612 wide the cell spans 67.32; under a heading at left 300, a word counts when
        // its left lies in [299, 367.32).
        if (words[w].left >= left - 1 && words[w].left < left + kCellWidth * width_)
            return words[w].text;
    }
    return std::nullopt;
}

}  // namespace stateful
