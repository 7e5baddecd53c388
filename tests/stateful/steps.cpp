// A person's actions carried out on the forms and the model, and the checks after each.
#include "tests/stateful/steps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>

#include "tests/stateful/dbf_rows.h"
#include "tests/stateful/dilution_model.h"
#include "tests/stateful/results_check.h"

namespace stateful {

namespace {

// This is the permit of the facility where the starting case's first release sends its water.
const char* const kFacility = kDemonstrationPermit;

}  // namespace

// ActionsText and ShowAction write these names, and ActNamed reads them back. The "?" for a value
// with no case ends ActNamed's search.
const char* ActName(Act act) {
    switch (act) {
        case Act::ClickRelease:
            return "ClickRelease";
        case Act::Type:
            return "Type";
        case Act::TickWater:
            return "TickWater";
        case Act::UntickWater:
            return "UntickWater";
        case Act::TickLandfill:
            return "TickLandfill";
        case Act::UntickLandfill:
            return "UntickLandfill";
        case Act::AddRelease:
            return "AddRelease";
        case Act::DeleteRelease:
            return "DeleteRelease";
        case Act::CloseForm:
            return "CloseForm";
        case Act::OpenForm:
            return "OpenForm";
        case Act::ChooseSite:
            return "ChooseSite";
        case Act::TypeBodyWeight:
            return "TypeBodyWeight";
        case Act::ChooseChemical:
            return "ChooseChemical";
        case Act::TypeAdsorption:
            return "TypeAdsorption";
        case Act::ToggleWaterModule:
            return "ToggleWaterModule";
        case Act::ChooseAgeGroup:
            return "ChooseAgeGroup";
        case Act::RunResults:
            return "RunResults";
        case Act::TickAir:
            return "TickAir";
        case Act::UntickAir:
            return "UntickAir";
        case Act::RerunPredictor:
            return "RerunPredictor";
        case Act::ToggleAirModule:
            return "ToggleAirModule";
        case Act::VisitAirBox:
            return "VisitAirBox";
        case Act::TypeRemoval:
            return "TypeRemoval";
        case Act::ChooseAgeGroupOnMainPage:
            return "ChooseAgeGroupOnMainPage";
        case Act::TypeFactor:
            return "TypeFactor";
        case Act::ToggleLandfillModule:
            return "ToggleLandfillModule";
        case Act::TypeProperty:
            return "TypeProperty";
        case Act::ClickNoDose:
            return "ClickNoDose";
        case Act::ToggleFlushModule:
            return "ToggleFlushModule";
        case Act::RunDisposal:
            return "RunDisposal";
        case Act::ClickPdmBox:
            return "ClickPdmBox";
        case Act::ChooseAnalysis:
            return "ChooseAnalysis";
        case Act::ChooseStation:
            return "ChooseStation";
    }
    return "?";
}

// These names serve ActionsText, ShowAction and EditNamed, as ActName's names do for acts.
const char* EditName(Edit edit) {
    switch (edit) {
        case Edit::Water:
            return "Water";
        case Edit::WaterDays:
            return "WaterDays";
        case Edit::Sites:
            return "Sites";
        case Edit::Landfill:
            return "Landfill";
        case Edit::NonSludgeDays:
            return "NonSludgeDays";
        case Edit::Sludge:
            return "Sludge";
        case Edit::SludgeDays:
            return "SludgeDays";
        case Edit::Bw:
            return "Bw";
        case Edit::Stack:
            return "Stack";
        case Edit::StackDays:
            return "StackDays";
        case Edit::Fugitive:
            return "Fugitive";
        case Edit::FugitiveDays:
            return "FugitiveDays";
    }
    return "?";
}

bool ActNamed(const std::string& name, Act& act) {
    // Tries values from 0 upward until one has no name, so only acts numbered without a gap from 0
    // can be found. act is left untouched when false is returned.
    for (int n = 0; std::string(ActName(Act(n))) != "?"; ++n) {
        if (name == ActName(Act(n))) {
            act = Act(n);
            return true;
        }
    }
    return false;
}

bool EditNamed(const std::string& name, Edit& edit) {
    // Uses the same search as ActNamed, over the edits.
    for (int n = 0; std::string(EditName(Edit(n))) != "?"; ++n) {
        if (name == EditName(Edit(n))) {
            edit = Edit(n);
            return true;
        }
    }
    return false;
}

namespace {

double Number(const std::string& text) {
    // No error is reported: a text that is not a number gives 0.
    return std::strtod(text.c_str(), nullptr);
}

bool DaysEdit(Edit edit) {
    return edit == Edit::WaterDays || edit == Edit::NonSludgeDays || edit == Edit::SludgeDays ||
           edit == Edit::StackDays || edit == Edit::FugitiveDays;
}

// What an edit makes of a typed text when it is left: the number it takes (none for an empty
// text, which shows the value again, or a text it refuses) and whether it says something.
struct Typed {
    // Empty when the edit keeps its value, either because the text was empty or because it was
    // refused.
    std::optional<double> value;
    // True when the edit shows a message: for a refusal, or for a days count cut down to 365.
    bool noted = false;
};

// The edits keep only the characters of a number as they are typed (a days edit those of a
// whole number), so letters never reach them.
std::string KeptCharacters(const std::string& typed, bool days) {
    // Example: "12abc.5" keeps "12.5". For a days edit, "-1e3" keeps "13", since signs and
    // exponents are dropped there.
    const std::string allowed = days ? "0123456789.," : "0123456789.,eE+-";
    std::string kept;
    for (char c : typed) {
        if (allowed.find(c) != std::string::npos)
            kept += c;
    }
    return kept;
}

Typed ReadTyped(const std::string& typed, bool days) {
    const std::string text = KeptCharacters(typed, days);
    // When nothing typed survives the filter, there is no value and no message, so the edit shows
    // its old value again.
    if (text.empty())
        return {};
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // A text that strtod does not read to its end, such as "1.2.3", is refused with a message, and
    // so is a negative number (only possible outside days edits).
    if (end == text.c_str() || *end != '\0' || value < 0)
        return {std::nullopt, true};
    // Days must be whole numbers: "2.5" is refused and "250" is taken.
    if (days && value != std::floor(value))
        return {std::nullopt, true};
    // More than a year's days: the question's first answer takes 365.
    if (days && value > 365)
        return {365.0, true};
    return {value, false};
}

bool EditShown(Edit edit, const CaseModel& model) {
    // An edit is on the page only while its part is ticked and the chosen chemical has that part's
    // module. Sites always shows and Bw never does, so Act::Type never targets Bw.
    switch (edit) {
        case Edit::Water:
        case Edit::WaterDays:
            return model.page.water && model.Chosen().waterModule;
        case Edit::Landfill:
        case Edit::NonSludgeDays:
        case Edit::Sludge:
        case Edit::SludgeDays:
            return model.page.landfill && model.Chosen().landfillModule;
        case Edit::Stack:
        case Edit::StackDays:
        case Edit::Fugitive:
        case Edit::FugitiveDays:
            return model.page.air && model.Chosen().airModule;
        case Edit::Sites:
            return true;
        case Edit::Bw:
            return false;
    }
    return false;
}

// The dispersions the stand-in predictor answers with, by the action's row: the stack's, and the
// fugitive source's three times it (a source near the ground disperses less).
double StackDispersion(int row) {
    // The row is used as an index without a check. ActionPossible keeps RerunPredictor rows to 0
    // through 2, and StartingCase uses row 1.
    static const double dispersions[] = {0.01, 0.037, 0.2};
    return dispersions[row];
}

double FugitiveDispersion(int row) {
    // Example: row 1 gives 3 × 0.037 = 0.111.
    return 3 * StackDispersion(row);
}

// The stand-in predictor's answer for a release: its four concentrations as the model works
// them, written so that they read back exactly, then the dispersion settings.
std::string PredictorAnswer(const ChemicalModel& chemical, const ReleaseModel& r) {
    const AirPair stack = WorkedAir(r.stack, chemical.stackRemoval);
    const AirPair fugitive = WorkedAir(r.fugitive, chemical.fugitiveRemoval);
    std::ostringstream text;
    // Seventeen significant digits make each concentration read back as the same double the model
    // worked, so the stored row can be compared with it.
    text.precision(17);
    // The order is stack annual, stack worst day, fugitive annual, fugitive worst day, then three
    // fixed setting lines.
    text << stack.annual << "\n"
         << stack.day << "\n"
         << fugitive.annual << "\n"
         << fugitive.day << "\nfalse\nFull\nA\n";
    return text.str();
}

// Compares one numeric field of a row with the value it must hold, to the field's decimals.
class RowCheck {
  public:
    // Each field's decimal count is taken from the table's header for Number's tolerance. The row
    // and the problems list are held by reference, so both must outlive the check.
    RowCheck(const DbfTable& table, const DbfRow& row, std::string key,
             std::vector<std::string>& problems)
        : row_(row), key_(std::move(key)), problems_(problems) {
        for (const DbfField& field : table.fields)
            decimals_[field.name] = field.decimals;
    }
    // why is appended to the message and names where the expected value comes from.
    void Number(const std::string& field, double expected, const std::string& why = "") {
        std::optional<double> stored = FieldNumber(row_, field);
        // The tolerance is half a unit in the field's last stored decimal, plus a tiny share of
        // the value. Example: a 2-decimal field with expected 3.14159 accepts 3.14 (off by 0.0016,
        // within 0.005). A field unknown to the header gets 0 decimals, so a tolerance of 0.5.
        const double tolerance =
            0.5 * std::pow(10.0, -decimals_[field]) + 1e-12 * std::fabs(expected);
        // A missing or unreadable field always fails, and its value is shown as nan.
        if (stored && std::fabs(*stored - expected) <= tolerance)
            return;
        std::ostringstream text;
        text.precision(12);
        text << key_ << " " << field << " holds " << (stored ? *stored : NAN) << ", must hold "
             << expected << why;
        problems_.push_back(text.str());
    }
    void Text(const std::string& field, const std::string& expected) {
        auto found = row_.find(field);
        // A missing field is reported as "<no field>".
        const std::string stored = found == row_.end() ? "<no field>" : found->second;
        if (stored != expected)
            problems_.push_back(key_ + " " + field + " holds \"" + stored + "\", must hold \"" +
                                expected + "\"");
    }
    // Returns NaN for a missing field, so any rule worked from that field fails in Number.
    double Stored(const std::string& field) const { return FieldNumber(row_, field).value_or(NAN); }
    std::string StoredText(const std::string& field) const {
        auto found = row_.find(field);
        // Returns empty for a missing field.
        return found == row_.end() ? "" : found->second;
    }

  private:
    const DbfRow& row_;
    std::string key_;
    std::vector<std::string>& problems_;
    // Holds each field's decimal count. Looking up a field that is not there adds it with 0.
    std::map<std::string, int> decimals_;
};

// What the model says the row holds.
void CheckRelease(RowCheck& check, const ChemicalModel& chemical, const ReleaseModel& r) {
    // One character each for water and landfill, and two for air: water and air ticked give
    // "X0XX".
    check.Text("RELEASES",
               std::string(r.water ? "X" : "0") + (r.landfill ? "X" : "0") + (r.air ? "XX" : "00"));
    check.Number("H2O_HI", r.waterAmount);
    check.Number("H2ODAYLO", r.waterDays);
    check.Number("SITE_LO", r.sites);
    check.Number("LANDREL", r.landfillAmount);
    check.Number("DAYSNSLUDG", r.nonSludgeDays);
    check.Number("SORPTION", r.sludge);
    check.Number("DAYSSLUDGE", r.sludgeDays);
    check.Text("NPDES", r.npdes);
    if (r.water) {
        // A release without a facility must hold its industry category, and a facility's release
        // must hold -1. This field and the concern level are checked only for a water release.
        check.Number("SIC_CODE", r.npdes.empty() ? r.category : -1);
        check.Number("COC0", r.concern);
    }
    check.Number("DO_PDM", r.pdm ? 1 : 0);
    check.Number("WHICHANAL", r.highEnd ? 1 : 0);
    if (r.npdes.empty()) {
        // A row without a facility keeps none of a facility's values.
        for (const char* flow :
             {"MEANFLOW", "HARFLOW", "FLOW30Q5", "FLOW7Q10", "FLOW1Q10", "NUM_GAGES"})
            check.Number(flow, 0, " (no facility)");
        // Only a plant flow left over from one of the chosen facilities is reported; any other
        // value in this field is not checked.
        for (const std::string& permit : ChosenFacilities()) {
            if (check.Stored("PLANTFLO") == FacilityOf(permit).plant)
                check.Number("PLANTFLO", 0,
                             " (the plant flow of " + permit + " without the facility)");
        }
        check.Text("FAC_NAME", "");
        check.Text("REACH", "");
    } else {
        // The facility's flows, worked from the shipped facility and reach tables.
        const FacilityFlows& f = FacilityOf(r.npdes);
        const std::string why = " (the facility's flow from the shipped tables)";
        check.Number("PLANTFLO", f.plant, why);
        check.Number("MEANFLOW", f.mean, why);
        check.Number("FLOW7Q10", f.low, why);
        check.Number("HARFLOW", f.harmonic, why);
        check.Number("FLOW30Q5", f.flow30q5, why);
        check.Number("FLOW1Q10", f.flow1q10, why);
        const std::string stations = " (the stations of the facility's reach in the shipped table)";
        check.Number("GAGE_POS", r.station, " (the gaging station chosen)");
        // This is the count of stations on the facility's reach, independent of the station
        // chosen.
        check.Number("NUM_GAGES", double(StationsOfReach(f.reach).size()), stations);
    }
    check.Text("NOWATER", r.noWater ? "T" : "F");
    check.Text("NOLAND", r.noLand ? "T" : "F");
    check.Text("NOAIR", r.noAir ? "T" : "F");
    check.Number("INCINREL", r.stack.amount);
    check.Number("INCINDAYS", r.stack.days);
    check.Number("FUGREL", r.fugitive.amount);
    check.Number("FUGDAYLO", r.fugitive.days);
    // The model works these concentrations from the stored amounts, days and dispersions with the
    // chemical's removals, the same way PredictorAnswer does for the form.
    const AirPair stack = WorkedAir(r.stack, chemical.stackRemoval);
    const AirPair fugitive = WorkedAir(r.fugitive, chemical.fugitiveRemoval);
    const std::string worked = r.stack.dispersion || r.fugitive.dispersion
                                   ? " (the predictor's answer for the release as it stands)"
                                   : " (no concentrations worked for the release as it stands)";
    check.Number("IREL_DOWN", stack.annual, worked);
    check.Number("ACUTE_CONC", stack.day, worked);
    check.Number("IREL_DOWNF", fugitive.annual, worked);
    check.Number("ACUTECONCF", fugitive.day, worked);
    // Nine characters: the water, landfill and flush modules, five fixed characters, then the air
    // module. All modules but flush give "110000011".
    check.Text("MODGUYS", std::string(chemical.waterModule ? "1" : "0") +
                              (chemical.landfillModule ? "1" : "0") +
                              (chemical.flushModule ? "1" : "0") + "00001" +
                              (chemical.airModule ? "1" : "0"));
    check.Number("INCIN_LO", chemical.stackRemoval);
    check.Number("INCIN_HI", chemical.fugitiveRemoval);
    check.Number("SLUDGEAB", chemical.sludgeAdsorption);
    check.Number("BCF", chemical.bcf);
    check.Number("WWT_LOW", chemical.wastewaterRemoval);
    // Both the low and the high wastewater removal must hold the one removal the model keeps.
    check.Number("WWT_HI", chemical.wastewaterRemoval);
    check.Number("DWT", chemical.drinkingWaterRemoval);
    check.Number("MIGFACT", chemical.migration);
    const GroupFactors& f = r.factors;
    // The release's own copy of the ten factors is compared, not the chemical's.
    for (auto [field, value] : {std::pair{"BW", f.bodyWeight},
                                {"DRINK", f.drink},
                                {"FISH", f.fish},
                                {"INHALE", f.inhale},
                                {"DRINKCHRON", f.drinkChron},
                                {"FISHCHRON", f.fishChron},
                                {"EXPDURCAN", f.edCancer},
                                {"EXPDURNCAN", f.edNonCancer},
                                {"CANCERAT", f.atCancer},
                                {"NCANCERAT", f.atNonCancer}})
        check.Number(field, value);
    check.Number("POP_NUM", r.ageGroup);
}

// The rules of the derived values over the row's own stored inputs.
void CheckRules(RowCheck& check, const ReleaseModel& r, double adsorption) {
    // This is the sludge share the model would work. Water 5 at 20% adsorption gives 1, as in
    // StartingCase's first release. sludgeWorked is false when the model's sludge differs from
    // this share.
    const double share = r.waterAmount * adsorption / 100;
    const bool sludgeWorked = std::fabs(r.sludge - share) <= 1e-9 * (1 + share);
    // The rules from here compare stored fields with each other, not with the model: each high of
    // a pair must equal its low.
    check.Number("H2O_LO", check.Stored("H2O_HI"), " (rule: H2O_LO is H2O_HI)");
    check.Number("H2ODAYHI", check.Stored("H2ODAYLO"), " (rule: H2ODAYHI is H2ODAYLO)");
    check.Number("SITE_HI", check.Stored("SITE_LO"), " (rule: SITE_HI is SITE_LO)");
    check.Number("FUGDAYHI", check.Stored("FUGDAYLO"), " (rule: FUGDAYHI is FUGDAYLO)");
    // The annual average follows the days, the worst day does not: the stored pair of a source
    // keeps the predictor's proportion to the days stored with it.
    for (auto [annual, day, days] :
         {std::array<const char*, 3>{"IREL_DOWN", "ACUTE_CONC", "INCINDAYS"},
          {"IREL_DOWNF", "ACUTECONCF", "FUGDAYLO"}}) {
        // Checked only when the worst-day value is above 0. Example: ACUTE_CONC 0.8 with INCINDAYS
        // 100 needs IREL_DOWN 0.8 × 100 / 365 / 4 ≈ 0.0548.
        if (check.Stored(day) > 0)
            check.Number(annual, check.Stored(day) * check.Stored(days) / 365 / 4,
                         std::string(" (rule: ") + annual + " is " + day + " x " + days +
                             " / 365 / 4 of the stand-in)");
    }
    // True when water and landfill are both ticked. A missing RELEASES field reads as empty and
    // counts as false.
    const bool toLandfill = check.StoredText("RELEASES").substr(0, 2) == "XX";
    // Applies only while the model's sludge is still the worked share; a different sludge is
    // checked by CheckRelease alone.
    if (toLandfill && sludgeWorked)
        check.Number("SORPTION", check.Stored("H2O_HI") * check.Stored("SLUDGEAB") / 100,
                     " (rule: the adsorbed share of H2O_HI)");
}

double PageValue(const ReleaseModel& page, Edit edit) {
    switch (edit) {
        case Edit::Water:
            return page.waterAmount;
        case Edit::WaterDays:
            return page.waterDays;
        case Edit::Sites:
            return page.sites;
        case Edit::Landfill:
            return page.landfillAmount;
        case Edit::NonSludgeDays:
            return page.nonSludgeDays;
        case Edit::Sludge:
            return page.sludge;
        case Edit::SludgeDays:
            return page.sludgeDays;
        case Edit::Stack:
            return page.stack.amount;
        case Edit::StackDays:
            return page.stack.days;
        case Edit::Fugitive:
            return page.fugitive.amount;
        case Edit::FugitiveDays:
            return page.fugitive.days;
        case Edit::Bw:
            break;
    }
    // Bw has no value on the release page. EditShown is false for it, so CheckPageShows never
    // compares this NaN.
    return NAN;
}

// Whether an edit's text shows the value to the digits it gives ("" shows 0).
bool TextShows(const std::string& text, double value) {
    // An empty text stands for 0 and nothing else.
    if (text.empty())
        return value == 0;
    char* end = nullptr;
    const double shown = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0')
        return false;
    const size_t point = text.find('.');
    // The allowed difference follows the digits the text gives. "2.46" has 2 decimals, so it shows
    // 2.456 (off by 0.004, within 0.005). "3" shows anything from about 2.5 to 3.5.
    const int decimals = point == std::string::npos ? 0 : int(text.size() - point - 1);
    return std::fabs(shown - value) <= 0.5 * std::pow(10.0, -decimals) + 1e-9 * std::fabs(value);
}

// What the person sees on the release pages is what the model says the page holds: after a
// store, noted or not, the row's values; after a refused one, what the person typed.
void CheckPageShows(const CaseModel& model, const Person& person,
                    std::vector<std::string>& problems) {
    // shown is 0-based, while the message counts releases from 1.
    const std::string where = "release " + std::to_string(model.shown + 1) + " shows ";
    // Only parts whose module is on have boxes to compare. Each message names what the person
    // sees, which is the opposite of what the model holds.
    const bool parts[] = {model.Chosen().waterModule, model.Chosen().landfillModule,
                          model.Chosen().airModule};
    const bool ticked[] = {model.page.water, model.page.landfill, model.page.air};
    const char* const names[] = {"\"Surface water\"", "\"Landfill\"", "\"Ambient air\""};
    const bool noDose[] = {model.page.noWater, model.page.noLand, model.page.noAir};
    for (int part = 0; part < 3; ++part) {
        if (parts[part] && person.BoxTicked(part) != ticked[part])
            problems.push_back(where + names[part] + (ticked[part] ? " unticked" : " ticked"));
        if (parts[part] && person.NoDoseTicked(part) != noDose[part])
            problems.push_back(where + "the no-dose box of " + names[part] +
                               (noDose[part] ? " unticked" : " ticked"));
    }
    for (Edit edit : {Edit::Water, Edit::WaterDays, Edit::Sites, Edit::Landfill,
                      Edit::NonSludgeDays, Edit::Sludge, Edit::SludgeDays, Edit::Stack,
                      Edit::StackDays, Edit::Fugitive, Edit::FugitiveDays}) {
        // Edits not on the page are skipped, Bw among them.
        if (!EditShown(edit, model))
            continue;
        const std::string text = person.ShownText(edit);
        const double value = PageValue(model.page, edit);
        if (!TextShows(text, value)) {
            std::ostringstream line;
            line << where << "\"" << text << "\" in " << EditName(edit) << ", must show " << value;
            problems.push_back(line.str());
        }
    }
}

// The results run asks for a Word-format report.
bool WordAsked(const Action& action) {
    return action.text == "Word";
}

// Another report format is chosen on the main page, behind the release form: the form is
// closed by its close box (its release stored) and opened again. False when the store refused.
bool ChooseReportFormat(CaseModel& model, bool word) {
    // The same format needs no trip to the main page.
    if (model.reportWord == word)
        return true;
    // A refused store leaves both the format and the open form as they were.
    if (!model.StorePage())
        return false;
    model.reportWord = word;
    model.Open();
    return true;
}

}  // namespace

void ShowAction(const Action& action, std::ostream& out) {
    // The action is written as a brace initializer of an Action, with the enum names and the two
    // texts in quotes.
    out << "{Act::" << ActName(action.act) << ", " << action.row
        << ", Edit::" << EditName(action.edit) << ", \"" << action.text << "\", \"" << action.text2
        << "\"}";
}

bool ActionPossible(const Action& action, const CaseModel& model) {
    const bool open = model.formOpen;
    const ReleaseModel& page = model.page;
    const int count = int(model.Chosen().releases.size());
    switch (action.act) {
        case Act::ClickRelease:
            // ClickRelease rows count from 1 while shown counts from 0, and clicking the release
            // already shown is excluded.
            return open && action.row >= 1 && action.row <= count && action.row - 1 != model.shown;
        case Act::Type:
            return open && EditShown(action.edit, model);
        case Act::TickWater:
            // Ticking a part needs it unticked and its module on. Unticking it, choosing a site
            // and clicking the PDM box need it ticked.
            return open && !page.water && model.Chosen().waterModule;
        case Act::UntickWater:
        case Act::ChooseSite:
        case Act::ClickPdmBox:
            return open && page.water && model.Chosen().waterModule;
        case Act::ChooseStation:
            // The station's index must be one that the demonstration reach has.
            return open && page.water && model.Chosen().waterModule && action.row >= 0 &&
                   size_t(action.row) < StationsOfReach(DemonstrationReach()).size();
        case Act::ChooseAnalysis:
            // The choice shows for an industry category's release with the dilution run.
            return open && page.water && model.Chosen().waterModule && page.pdm &&
                   page.npdes.empty() && page.category > 0 && (action.row == 0 || action.row == 1);
        case Act::TickLandfill:
            return open && !page.landfill && model.Chosen().landfillModule;
        case Act::UntickLandfill:
            return open && page.landfill && model.Chosen().landfillModule;
        case Act::TickAir:
            return open && !page.air && model.Chosen().airModule && action.row >= 1 &&
                   action.row <= 3;
        case Act::UntickAir:
            return open && page.air && model.Chosen().airModule;
        case Act::VisitAirBox:
            return open && page.air && model.Chosen().airModule &&
                   (action.row == 0 || action.row == 1);
        case Act::RerunPredictor:
            // These rows are exactly the indices that StackDispersion accepts.
            return open && page.air && model.Chosen().airModule && action.row >= 0 &&
                   action.row <= 2;
        case Act::AddRelease:
        case Act::DeleteRelease:
        case Act::CloseForm:
        case Act::TypeBodyWeight:
        case Act::RunResults:
            // These actions work on whichever release is shown, as long as the form is open.
            return open;
        case Act::TypeFactor:
            // The row must be a factor field that the chosen chemical's age group shows.
            return open && action.row >= 0 && action.row < kFactorFields &&
                   FactorShown(FactorField(action.row), model.Chosen().ageGroup);
        case Act::ChooseAgeGroup:
            return open && action.row != model.Chosen().ageGroup;
        case Act::ChooseAgeGroupOnMainPage:
            // A click on the radio already checked changes nothing.
            return !open && action.row != model.mainGroup;
        case Act::OpenForm:
        case Act::TypeAdsorption:
        case Act::ToggleWaterModule:
        case Act::ToggleAirModule:
            // Chemical properties and modules change only while the form is closed.
            return !open;
        case Act::TypeRemoval:
            // The removals are shown with the ambient air module only.
            return !open && model.Chosen().airModule && (action.row == 0 || action.row == 1);
        case Act::ChooseChemical:
            return !open && action.row >= 0 && action.row < int(model.chemicals.size());
        case Act::ToggleLandfillModule:
        case Act::ToggleFlushModule:
            return !open;
        case Act::RunDisposal:
            return !open && model.Chosen().flushModule;
        case Act::TypeProperty:
            // BCF is shown with the surface water module, the drinking-water removal with it or
            // the landfill module, the wastewater removal always.
            if (action.row == 0)
                return !open && model.Chosen().waterModule;
            if (action.row == 2)
                return !open && (model.Chosen().waterModule || model.Chosen().landfillModule);
            // Row 1, the wastewater removal, is always shown; rows other than 0, 1 and 2 are
            // impossible.
            return !open && action.row == 1;
        case Act::ClickNoDose: {
            const bool modules[] = {model.Chosen().waterModule, model.Chosen().landfillModule,
                                    model.Chosen().airModule};
            // The range is checked before modules is indexed, because && stops at the first false.
            return open && action.row >= 0 && action.row <= 2 && modules[action.row];
        }
    }
    return false;
}

StepResult ApplyToModel(const Action& action, CaseModel& model) {
    // The model takes the action first. The result tells the form side and the checks whether a
    // store was refused, whether the person was kept in place with a reminder, whether a text drew
    // a message, and whether the results ran.
    StepResult result;
    switch (action.act) {
        case Act::ClickRelease: {
            const CaseModel::Store stored = model.StoreAndCheck();
            result.refused = stored == CaseModel::Store::Refused;
            result.stayed = stored == CaseModel::Store::Reminded;
            // The shown release changes only when the store passed every check.
            if (stored == CaseModel::Store::Passed)
                model.Show(action.row - 1);
            break;
        }
        case Act::Type: {
            const Typed typed = ReadTyped(action.text, DaysEdit(action.edit));
            // A refused or empty text leaves the model's value as it was.
            if (typed.value)
                model.Type(action.edit, *typed.value);
            result.noted = typed.noted;
            break;
        }
        // Negative rows pass site 0.
        case Act::TickWater:
            // Row -2: no site chosen at all, the notes path.
            model.TickWater(FacilityOfSiteRow(action.row), std::max(action.row, 0),
                            Number(action.text), Number(action.text2), action.row == -2 ? 0 : 5);
            if (action.row == -1)
                model.ChooseStation(0);
            break;
        case Act::ChooseSite:
            model.ChooseSite(FacilityOfSiteRow(action.row), action.row);
            // A facility double-clicked in the search list starts at its reach's first station.
            if (action.row == -1)
                model.ChooseStation(0);
            break;
        case Act::ChooseStation:
            model.ChooseStation(action.row);
            break;
        case Act::ClickPdmBox:
            model.ClickPdmBox();
            break;
        case Act::ChooseAnalysis:
            model.ChooseAnalysis(action.row == 1);
            break;
        case Act::TypeFactor: {
            const CaseModel::Store stored = model.StoreAndCheck();
            result.refused = stored == CaseModel::Store::Refused;
            result.stayed = stored == CaseModel::Store::Reminded;
            // The factors page is reached only through a passed store. The typed factor, possibly
            // none, is set there and the factors are then written out.
            if (stored == CaseModel::Store::Passed) {
                const Typed typed = ReadTyped(action.text, false);
                model.TypeFactor(FactorField(action.row), typed.value);
                result.noted = typed.noted;
                model.WriteFactorsEverywhere();
            }
            break;
        }
        case Act::TypeBodyWeight: {
            const CaseModel::Store stored = model.StoreAndCheck();
            result.refused = stored == CaseModel::Store::Refused;
            result.stayed = stored == CaseModel::Store::Reminded;
            if (stored == CaseModel::Store::Passed) {
                model.Type(Edit::Bw, Number(action.text));
                model.WriteFactorsEverywhere();
            }
            break;
        }
        case Act::ChooseChemical:
            model.ChooseChemical(action.row);
            break;
        case Act::TypeAdsorption:
            model.TypeAdsorption(Number(action.text));
            break;
        case Act::ToggleWaterModule:
            model.ToggleWaterModule();
            break;
        case Act::ToggleAirModule:
            model.ToggleAirModule();
            break;
        case Act::ToggleLandfillModule:
            model.ToggleLandfillModule();
            break;
        case Act::ToggleFlushModule:
            model.ToggleFlushModule();
            break;
        case Act::RunDisposal:
            break;  // the run works on its own copy: no row changes
        case Act::TypeProperty:
            model.TypeProperty(action.row, Number(action.text));
            break;
        case Act::ClickNoDose:
            model.ClickNoDose(action.row);
            break;
        case Act::VisitAirBox:
            break;  // a box the person cannot type in changes nothing
        case Act::TypeRemoval:
            model.TypeRemoval(action.row, Number(action.text));
            break;
        case Act::ChooseAgeGroup: {
            const CaseModel::Store stored = model.ChooseAgeGroup(action.row);
            result.refused = stored == CaseModel::Store::Refused;
            result.stayed = stored == CaseModel::Store::Reminded;
            break;
        }
        case Act::ChooseAgeGroupOnMainPage:
            model.ChooseAgeGroupOnMainPage(action.row);
            break;
        case Act::RunResults: {
            // Another report format is chosen on the main page: the form closed and opened again.
            if (!ChooseReportFormat(model, WordAsked(action))) {
                result.refused = true;
                break;
            }
            const CaseModel::Store stored = model.StoreAndCheck();
            result.refused = stored == CaseModel::Store::Refused;
            result.stayed = stored == CaseModel::Store::Reminded;
            if (stored != CaseModel::Store::Passed)
                break;
            // The exposure factors are collected first; a release whose air part lacks its
            // concentrations then stops the run with a message.
            model.WriteFactorsEverywhere();
            result.ranResults = true;
            // Any release whose air part is active but lacks its concentrations stops the run.
            for (const ReleaseModel& release : model.Chosen().releases) {
                if (release.air && !release.noAir && model.Chosen().airModule &&
                    model.AirMissing(release))
                    result.ranResults = false;
            }
            // A stopped run keeps the person on the form with a message.
            result.stayed = !result.ranResults;
            break;
        }
        case Act::TickAir:
            model.TickAir(action.row, Number(action.text), Number(action.text2));
            break;
        case Act::UntickAir:
            model.UntickAir();
            break;
        case Act::RerunPredictor: {
            const CaseModel::Rerun rerun =
                model.RerunPredictor(StackDispersion(action.row), FugitiveDispersion(action.row));
            result.refused = rerun == CaseModel::Rerun::Refused;
            result.stayed = rerun == CaseModel::Rerun::NoAirRelease;
            break;
        }
        case Act::UntickWater:
            model.UntickWater();
            break;
        case Act::TickLandfill:
            model.TickLandfill(Number(action.text), Number(action.text2));
            break;
        case Act::UntickLandfill:
            model.UntickLandfill();
            break;
        case Act::AddRelease: {
            // AddRelease answers like a store, so a refusal or a reminder is reported the same
            // way.
            const CaseModel::Store stored = model.AddRelease();
            result.refused = stored == CaseModel::Store::Refused;
            result.stayed = stored == CaseModel::Store::Reminded;
            break;
        }
        case Act::DeleteRelease:
            model.DeleteShown();
            break;
        case Act::CloseForm:
            // A refused store keeps the form open.
            result.refused = !model.StorePage();
            model.formOpen = result.refused;
            break;
        case Act::OpenForm:
            model.Open();
            break;
    }
    return result;
}

// What the person did that the forms did not let them do.
std::string ApplyToForms(const Action& action, const CaseModel& model, const StepResult& result,
                         Person& person) {
    // This runs after ApplyToModel, so it can use the model's new state (the chosen chemical's id,
    // the shown release) and its result. It returns a problem text, or empty when the forms
    // behaved.
    switch (action.act) {
        case Act::ClickRelease:
            person.ClickRelease(action.row);
            break;
        case Act::Type:
            person.TypeInto(action.edit, action.text);
            break;
        case Act::TickWater:
            person.TickWater(action.row, action.text, action.text2);
            break;
        case Act::ChooseSite:
            person.ChooseSite(action.row);
            break;
        case Act::ChooseStation:
            if (!person.ChooseStation(action.row))
                return "the facility's gaging stations were not offered for a choice";
            break;
        case Act::ClickPdmBox:
            person.ClickPdmBox();
            break;
        case Act::ChooseAnalysis:
            person.ChooseAnalysis(action.row == 1);
            break;
        case Act::TypeBodyWeight:
            // The factors page is not reached when the model refused or reminded, so failing to
            // reach it is expected then.
            if (!person.TypeBodyWeight(action.text) && !result.refused && !result.stayed)
                return "the exposure factors page could not be reached and left";
            break;
        case Act::TypeFactor: {
            const std::string done = person.TypeFactor(action.row, action.text);
            if (!done.empty() && !result.refused && !result.stayed)
                return done;
            break;
        }
        case Act::ChooseChemical:
            // ApplyToModel has already chosen the chemical, so Chosen() is the chemical the person
            // must pick.
            if (!person.ChooseChemical(model.Chosen().id))
                return "the properties screen did not take the chemical";
            break;
        case Act::TypeAdsorption:
            if (!person.TypeAdsorption(action.text))
                return "the properties screen did not take the adsorption";
            break;
        case Act::ToggleWaterModule:
            if (!person.ToggleWaterModule())
                return "the properties screen did not take the module";
            break;
        case Act::VisitAirBox:
            person.VisitAirBox(action.row);
            break;
        case Act::ToggleAirModule:
            if (!person.ToggleAirModule())
                return "the properties screen did not take the module";
            break;
        case Act::ToggleLandfillModule:
            if (!person.ToggleLandfillModule())
                return "the properties screen did not take the module";
            break;
        case Act::ToggleFlushModule:
            if (!person.ToggleFlushModule())
                return "the properties screen did not take the module";
            break;
        case Act::RunDisposal:
            if (!person.RunDisposal(action.text))
                return "the down-the-drain form was not shown";
            break;
        case Act::TypeProperty:
            return person.TypeProperty(action.row, action.text);
        case Act::ClickNoDose:
            person.ClickNoDose(action.row);
            break;
        case Act::TypeRemoval:
            if (!person.TypeRemoval(action.row, action.text, action.text2 == "Enter"))
                return "the properties screen did not take the removal";
            break;
        case Act::ChooseAgeGroup:
            person.ChooseAgeGroup(action.row);
            break;
        case Act::ChooseAgeGroupOnMainPage:
            if (!person.ChooseAgeGroupOnMainPage(action.row))
                return "the main page did not take the click on its age group";
            break;
        case Act::RunResults:
            // A form that did not close is expected when the model's store was refused.
            if (!person.ChooseReportFormat(WordAsked(action)))
                return result.refused ? "" : "the release form did not close for the main page";
            if (person.WordReports() != WordAsked(action))
                return "the main page did not take the report format";
            // The results must show exactly when the model says the run went through.
            if (person.RunResults() != result.ranResults)
                return result.ranResults ? "the results run was not shown"
                                         : "the results run was shown";
            break;
        case Act::TickAir:
            person.TickAir(action.row, action.text, action.text2);
            break;
        case Act::UntickAir:
            person.UntickAir();
            break;
        case Act::RerunPredictor:
            // shown must index a release of the chosen chemical. The answer is worked from that
            // release as it stands after ApplyToModel.
            person.CalculateAirConcentration(
                PredictorAnswer(model.Chosen(), model.Chosen().releases[size_t(model.shown)]));
            break;
        case Act::UntickWater:
            person.UntickWater();
            break;
        case Act::TickLandfill:
            person.TickLandfill(action.text, action.text2);
            break;
        case Act::UntickLandfill:
            person.UntickLandfill();
            break;
        case Act::AddRelease:
            person.AddRelease();
            break;
        case Act::DeleteRelease:
            person.DeleteRelease();
            break;
        case Act::CloseForm:
            person.CloseReleaseForm();
            break;
        case Act::OpenForm:
            person.OpenReleaseForm();
            break;
    }
    return "";
}

std::vector<std::string> CheckAfterStep(const CaseModel& model, Person& person,
                                        const StepResult& result, const std::string& before) {
    std::vector<std::string> problems;
    // These are the messages the forms showed during the step, and the table as the forms left it.
    const std::vector<std::string> boxes = person.TakeBoxes();
    const std::string bytes = person.TableBytes();
    // A refused step must leave the table byte for byte as before, and must say why.
    if (result.refused) {
        if (bytes != before)
            problems.push_back("a refused step changed the scenario table");
        if (boxes.empty())
            problems.push_back("a refused step showed no message");
    }
    // A typed text the edit refused or cut down must draw a message, and so must a step that kept
    // the person in place.
    if (result.noted && boxes.empty())
        problems.push_back("a typed text was refused or corrected without a message");
    if (result.stayed && boxes.empty())
        problems.push_back("the step kept the person where they were without a message");
    // Open or closed is compared first. Only when both sides are open are the shown release and
    // then the page content compared. CurrentReleaseRow counts from 1.
    if (person.FormOpen() != model.formOpen)
        problems.push_back(std::string("the release form is ") +
                           (person.FormOpen() ? "open" : "closed") + ", must be " +
                           (model.formOpen ? "open" : "closed"));
    else if (model.formOpen && CurrentReleaseRow != model.shown + 1)
        problems.push_back("the form shows release " + std::to_string(CurrentReleaseRow) +
                           ", must show " + std::to_string(model.shown + 1));
    else if (model.formOpen)
        CheckPageShows(model, person, problems);
    std::string why;
    std::optional<DbfTable> table = ParseDbf(bytes, &why);
    // An unreadable table ends the checks here, without the messages appended.
    if (!table) {
        problems.push_back("the scenario table cannot be read: " + why);
        return problems;
    }
    for (const ChemicalModel& chemical : model.chemicals) {
        std::map<std::string, const DbfRow*> rows;
        for (const DbfRow& row : table->rows) {
            // A row belongs to a chemical when its PMN_ID starts with the chemical's id and a
            // comma. at() throws for a row lacking that field. Two rows with one key count once.
            const std::string& key = row.at("PMN_ID");
            if (key.rfind(chemical.id + ",", 0) == 0)
                rows[key] = &row;
        }
        if (rows.size() != chemical.releases.size())
            problems.push_back(chemical.id + " has " + std::to_string(rows.size()) +
                               " rows, must have " + std::to_string(chemical.releases.size()));
        for (size_t n = 0; n < chemical.releases.size(); ++n) {
            // Keys are numbered from 1, in the order of the model's releases.
            const std::string key = ReleaseKeyOf(chemical.id, int(n) + 1);
            auto found = rows.find(key);
            if (found == rows.end()) {
                problems.push_back(key + " is missing");
                continue;
            }
            RowCheck check(*table, *found->second, key, problems);
            // CheckRelease compares the row with the model, and CheckRules compares the row's
            // fields with each other.
            CheckRelease(check, chemical, chemical.releases[n]);
            CheckRules(check, chemical.releases[n], chemical.sludgeAdsorption);
        }
    }
    // The results pages are compared only when the model says the run went through.
    if (result.ranResults)
        CheckResults(model, *table, person.LastResults(), problems);
    // The messages shown are added only as context for the problems found.
    if (!problems.empty()) {
        for (const std::string& box : boxes)
            problems.push_back("message shown: " + box);
    }
    return problems;
}

std::vector<std::string> TakeStep(const Action& action, CaseModel& model, Person& person) {
    // The order matters. The table is read before anything changes, then the model goes first
    // because the form side needs its result and state, and the checks come last. A problem from
    // the forms leads the list.
    const std::string before = person.TableBytes();
    const StepResult result = ApplyToModel(action, model);
    const std::string refused = ApplyToForms(action, model, result, person);
    std::vector<std::string> problems = CheckAfterStep(model, person, result, before);
    if (!refused.empty())
        problems.insert(problems.begin(), refused);
    return problems;
}

CaseModel StartingCase() {
    // Two chemicals with two releases each: the first has a water and landfill release at the
    // facility plus a default-built one, and the second has a landfill release and an air release.
    CaseModel model;
    ChemicalModel first;
    first.id = "P-17-0042";
    first.sludgeAdsorption = 20;
    first.factors.bodyWeight = 70;
    ReleaseModel water;
    water.water = true;
    water.npdes = kFacility;
    water.concern = 5;
    water.waterAmount = 5;
    water.waterDays = 250;
    water.landfill = true;
    // Water 5 at 20% adsorption works out to sludge 1, so this release meets the sorption rule in
    // CheckRules.
    water.sludge = 1;
    water.sludgeDays = 250;
    first.releases = {water, ReleaseModel{}};
    ChemicalModel second;
    second.id = "P-17-0043";
    second.sludgeAdsorption = 35;
    second.factors.bodyWeight = 80;
    ReleaseModel landfill;
    landfill.landfill = true;
    landfill.landfillAmount = 4;
    landfill.nonSludgeDays = 100;
    // An air release whose concentrations the predictor worked: stack and fugitive.
    ReleaseModel air;
    air.air = true;
    air.sites = 2;
    // Row 1's dispersions are 0.037 for the stack and 0.111 for the fugitive source.
    air.stack = {2, 100, StackDispersion(1)};
    air.fugitive = {12.5, 250, FugitiveDispersion(1)};
    second.releases = {landfill, air};
    model.chemicals = {first, second};
    // Each release starts with its chemical's factors, which CheckRelease then compares field by
    // field.
    for (ChemicalModel& chemical : model.chemicals) {
        for (ReleaseModel& release : chemical.releases)
            release.factors = chemical.factors;
    }
    return model;
}

}  // namespace stateful
