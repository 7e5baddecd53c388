// The test's own model of a case: the person's actions and the rows they must leave.
#include "tests/stateful/case_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "tests/stateful/dbf_rows.h"

namespace stateful {

const char* const kDemonstrationPermit = "NY0020371";
const char* const kLakePermit = "MN4589110";
const char* const kBayPermit = "VA5010223";

namespace {

// Equal but for the last digits a table field or a differently ordered product may change.
bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * (1 + std::fabs(b));
}

// The row names of the exposure factor table by age group (POP_NUM 0 to 6).
const char* const kGroupNames[] = {"Adult",
                                   "Youth(age 16-20)",
                                   "Child(age 6-10)",
                                   "Toddlers(age 3-5)",
                                   "Infants(age 1-2)",
                                   "Infants(age <1)",
                                   "Youth(age 11-15)"};

// The reach table's flows are in million litres a day; the regressions that give the harmonic
// mean, 30Q5 and 1Q10 flows from the mean and 7Q10 flows are in cubic feet per second
// (1 MLD = 0.409 cfs).
constexpr double kCfsToMld = 1 / 0.409;

}  // namespace

double& FactorOf(GroupFactors& f, FactorField field) {
    switch (field) {
        case FactorField::Bw:
            return f.bodyWeight;
        case FactorField::DrinkAcute:
            return f.drink;
        case FactorField::FishAcute:
            return f.fish;
        case FactorField::Inhale:
            return f.inhale;
        case FactorField::DrinkChron:
            return f.drinkChron;
        case FactorField::FishChron:
            return f.fishChron;
        case FactorField::EdCancer:
            return f.edCancer;
        case FactorField::AtCancer:
            break;
    }
    return f.atCancer;
}

bool FactorShown(FactorField field, int ageGroup) {
    return ageGroup == 0 || int(field) < int(FactorField::DrinkChron);
}

GroupFactors FactorsOfGroup(int group, const GroupFactors& before) {
    GroupFactors factors = before;
    const std::string name = kGroupNames[group];
    const bool adult = group == 0;
    std::map<std::string, double GroupFactors::*> rows = {
        {"Body Weight-" + name, &GroupFactors::bodyWeight},
        {(adult ? "Fish Ingestion-" : "Fish Ingestion Rate-") + name, &GroupFactors::fish},
        {"Drinking Water-" + name, &GroupFactors::drink},
        {adult ? std::string("Inhalation Rate After Use") : "Inhalation Rate-" + name + " After",
         &GroupFactors::inhale},
        {"Averaging Time Cancer", &GroupFactors::atCancer},
        {"Chronic Averaging Time - ambient", &GroupFactors::atNonCancer}};
    if (adult) {
        rows["Fish Ingestion-Adult chronic"] = &GroupFactors::fishChron;
        rows["Drinking Water-Adult chronic"] = &GroupFactors::drinkChron;
    }
    factors.fish = factors.drink = factors.inhale = 0;
    const std::optional<DbfTable>& table = ShippedTable("kiv/dbfiles/efmodule.dbf");
    for (const DbfRow& row : table ? table->rows : std::vector<DbfRow>{}) {
        auto found = rows.find(row.at("FIELD"));
        if (found != rows.end())
            factors.*found->second = FieldNumber(row, "EFHVALUE").value_or(NAN);
    }
    return factors;
}

double CancerYearsOfGroup(int group) {
    static const double years[] = {33, 5, 5, 3, 2, 1, 5};
    return years[group];
}

namespace {

// The leading number of a text, as "10:1" gives 10; 0 for a text that begins with none.
double LeadingNumber(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

const DbfRow* ShippedRow(const std::string& table, const std::string& field,
                         const std::string& key) {
    if (const std::optional<DbfTable>& rows = ShippedTable(table)) {
        for (const DbfRow& row : rows->rows) {
            if (row.at(field) == key)
                return &row;
        }
    }
    return nullptr;
}

// The facility's values as the lookup works them from its rows: a plant flow of 0 counts as the
// smallest flow (0.01); a reach without flows takes those of the reach it is routed to; a reach
// with flows is raised to the plant flow and gives the derived flows by the regressions, none of
// them below the plant flow; a facility whose reach has no flows, or that discharges to a lake,
// bay, estuary or ocean, is assessed with its dilution factors (a missing factor is 1, and a
// chronic factor of 1 follows an acute factor above 1).
FacilityFlows WorkFacility(const std::string& npdes) {
    FacilityFlows f;
    f.plant = f.mean = f.low = f.harmonic = f.flow30q5 = f.flow1q10 = NAN;
    const DbfRow* facility = ShippedRow("duriviz/sids2004.dbf", "NPDES", npdes);
    if (!facility)
        return f;
    const double plant = FieldNumber(*facility, "PLANTFLOW").value_or(NAN);
    f.plant = plant == 0 ? 0.01 : plant;
    f.reach = facility->at("REACH");
    const DbfRow* reach = ShippedRow("rscan/reach.dbf", "REACH", f.reach);
    auto flowOf = [](const DbfRow* row, const char* field) {
        return row ? FieldNumber(*row, field).value_or(NAN) : 0.0;
    };
    if (flowOf(reach, "MEAN_FLOW") == 0 && flowOf(reach, "LOW_FLOW") == 0 &&
        !facility->at("ROUTLINK").empty())
        reach = ShippedRow("rscan/reach.dbf", "REACH", facility->at("ROUTLINK"));
    f.mean = flowOf(reach, "MEAN_FLOW");
    f.low = flowOf(reach, "LOW_FLOW");
    const bool flows = f.mean > 0 || f.low > 0;
    f.harmonic = f.flow30q5 = f.flow1q10 = 0;
    if (flows) {
        f.mean = std::max(f.mean, f.plant);
        f.low = std::max(f.low, f.plant);
        const double mean = f.mean / kCfsToMld, low = f.low / kCfsToMld;
        f.harmonic = 1.194 * std::pow(mean, 0.473) * std::pow(low, 0.552) * kCfsToMld;
        f.flow30q5 = 1.782 * std::pow(low, 0.966) * kCfsToMld;
        f.flow1q10 = 0.843 * std::pow(low, 0.993) * kCfsToMld;
        // No stream flow is below what the plant itself discharges.
        for (double* flow : {&f.harmonic, &f.flow30q5, &f.flow1q10})
            *flow = std::max(*flow, f.plant);
    }
    const std::string water = facility->at("WB_TYPE");
    const bool standing = water == "L" || water == "G" || water == "I" || water == "N" ||
                          water == "C";
    f.lake = !flows || (f.low == 0 && f.harmonic == 0) || standing;
    f.acuteDilution = LeadingNumber(facility->at("ACUTE"));
    f.chronicDilution = LeadingNumber(facility->at("CHRONIC"));
    if (f.chronicDilution == 0)
        f.chronicDilution = 1;
    if (f.acuteDilution == 0)
        f.acuteDilution = 1;
    if (f.acuteDilution > 1 && f.chronicDilution == 1)
        f.chronicDilution = f.acuteDilution;
    return f;
}

}  // namespace

const FacilityFlows& FacilityOf(const std::string& npdes) {
    static std::map<std::string, FacilityFlows> worked;
    auto found = worked.find(npdes);
    if (found == worked.end())
        found = worked.emplace(npdes, WorkFacility(npdes)).first;
    return found->second;
}

const FacilityFlows& DemonstrationFacility() {
    return FacilityOf(kDemonstrationPermit);
}

const std::vector<std::string>& ChosenFacilities() {
    static const std::vector<std::string> permits = {kDemonstrationPermit, kLakePermit,
                                                     kBayPermit};
    return permits;
}

std::string FacilityOfSiteRow(int row) {
    switch (row) {
        case 0:
        case -1:
            return kDemonstrationPermit;
        case -3:
            return kLakePermit;
        case -4:
            return kBayPermit;
        default:
            return "";
    }
}

AirPair WorkedAir(const AirSource& source, double removal) {
    if (source.dispersion == 0)
        return {};
    const double passing = source.amount * (1 - removal / 100);
    return {source.dispersion * passing * source.days / 365, source.dispersion * passing * 4};
}

double CaseModel::SludgeShare(double water) const {
    return SludgeShare(water, Chosen().sludgeAdsorption);
}

double CaseModel::SludgeShare(double water, double adsorption) const {
    return water * adsorption / 100;
}

// The water amount or days changed from these: a sludge that was the adsorption's share of the
// water follows it, and sludge days that were the water days follow them, to 0 too; a typed
// value (one that differs) stays. A worked sludge sent to landfill marks the release for it;
// one that went to 0 takes the mark away when nothing else goes to landfill.
void CaseModel::FollowWater(double waterBefore, double daysBefore) {
    const double sludgeBefore = page.sludge;
    const bool worked = Near(page.sludge, SludgeShare(waterBefore));
    if (worked)
        page.sludge = SludgeShare(page.waterAmount);
    if (page.sludgeDays == daysBefore)
        page.sludgeDays = page.waterDays;
    // Marked again by the sludge, the part keeps sludge days it kept; days it had cleared take
    // the water days.
    if (worked && page.sludge > 0 && !page.landfill) {
        page.landfill = true;
        if (page.sludgeDays == 0)
            page.sludgeDays = page.waterDays;
    }
    if (worked && sludgeBefore > 0 && page.sludge == 0 && page.landfillAmount == 0)
        TakeLandfillMarkAway();
}

void CaseModel::Type(Edit edit, double value) {
    const double waterBefore = page.waterAmount;
    const double daysBefore = page.waterDays;
    switch (edit) {
        case Edit::Water:
            page.waterAmount = value;
            FollowWater(waterBefore, daysBefore);
            break;
        case Edit::WaterDays:
            page.waterDays = value;
            FollowWater(waterBefore, daysBefore);
            break;
        case Edit::Sites:
            // The concentrations were worked for the number of sites the release was stored with.
            if (value != Chosen().releases[size_t(shown)].sites)
                page.stack.dispersion = page.fugitive.dispersion = 0;
            page.sites = value;
            break;
        case Edit::Landfill:
            page.landfillAmount = value;
            break;
        case Edit::NonSludgeDays:
            page.nonSludgeDays = value;
            break;
        case Edit::Sludge:
            page.sludge = value;
            break;
        case Edit::SludgeDays:
            page.sludgeDays = value;
            break;
        case Edit::Bw:
            Chosen().factors.bodyWeight = value;
            break;
        case Edit::Stack:
        case Edit::Fugitive: {
            // Another amount needs the predictor again; a change of days scales what it gave.
            AirSource& source = edit == Edit::Stack ? page.stack : page.fugitive;
            if (value != source.amount)
                source.dispersion = 0;
            source.amount = value;
            break;
        }
        case Edit::StackDays:
            page.stack.days = value;
            break;
        case Edit::FugitiveDays:
            page.fugitive.days = value;
            break;
    }
}

void CaseModel::TickAir(int sources, double amount, double days) {
    page.air = true;
    if (sources & 1) {
        Type(Edit::Stack, amount);
        Type(Edit::StackDays, days);
    }
    if (sources & 2) {
        Type(Edit::Fugitive, amount);
        Type(Edit::FugitiveDays, days);
    }
}

void CaseModel::UntickAir() {
    page.air = false;
    page.stack = page.fugitive = AirSource{};
}

CaseModel::Rerun CaseModel::RerunPredictor(double stackDispersion, double fugitiveDispersion) {
    if (!(page.stack.amount > 0 || page.fugitive.amount > 0))
        return Rerun::NoAirRelease;
    if (!StorePage())
        return Rerun::Refused;
    page.stack.dispersion = stackDispersion;
    page.fugitive.dispersion = fugitiveDispersion;
    StorePage();
    return Rerun::Answered;
}

void CaseModel::TickWater(const std::string& npdes, int category, double amount, double days,
                          double concern) {
    page.water = true;
    // The concentration of concern is typed where it shows: with the dilution run included.
    if (page.pdm)
        page.concern = concern;
    ChooseSite(npdes, category);
    Type(Edit::Water, amount);
    Type(Edit::WaterDays, days);
}

void CaseModel::ChooseSite(const std::string& npdes, int category) {
    // A facility the page did not hold (none yet, or dropped for a category or with the water)
    // has the station its stored row holds when that row is at the facility, else its reach's
    // first: the station chosen went with the facility.
    if (!npdes.empty() && npdes != page.npdes) {
        const std::vector<ReleaseModel>& stored = Chosen().releases;
        const bool storedThere =
            size_t(shown) < stored.size() && stored[size_t(shown)].npdes == npdes;
        page.station = storedThere ? stored[size_t(shown)].station : 0;
    }
    page.npdes = npdes;
    page.category = npdes.empty() ? category : 0;
}

void CaseModel::ChooseStation(int station) {
    ChooseSite(kDemonstrationPermit, 0);
    page.station = station;
}

void CaseModel::ClickPdmBox() {
    page.pdm = !page.pdm;
}

void CaseModel::ChooseAnalysis(bool highEnd) {
    page.highEnd = highEnd;
}

void CaseModel::UntickWater() {
    const double waterBefore = page.waterAmount;
    const double daysBefore = page.waterDays;
    page.water = false;
    page.npdes.clear();
    page.category = 0;
    page.waterAmount = 0;
    page.waterDays = 0;
    FollowWater(waterBefore, daysBefore);
}

// Ticked on a water release whose part is shown (its module on), the landfill shows the worked
// share of the water on its days.
void CaseModel::TickLandfill(double amount, double days) {
    page.landfill = true;
    if (page.water && Chosen().waterModule) {
        page.sludge = SludgeShare(page.waterAmount);
        page.sludgeDays = page.waterDays;
    }
    page.landfillAmount = amount;
    page.nonSludgeDays = days;
}

// The landfill box unticked by the program: with its module on the box is shown and unticks as
// the person's click does, clearing its amounts and days; with the module off only the mark goes,
// and the days typed stay with the release.
void CaseModel::TakeLandfillMarkAway() {
    if (Chosen().landfillModule)
        UntickLandfill();
    else
        page.landfill = false;
}

void CaseModel::UntickLandfill() {
    page.landfill = false;
    page.landfillAmount = page.nonSludgeDays = 0;
    page.sludge = page.sludgeDays = 0;
}

bool CaseModel::PageStorable() const {
    const ReleaseModel& p = page;
    if (p.water && (p.waterDays <= 0 || p.waterAmount <= 0))
        return false;
    if (p.landfill && Chosen().landfillModule) {
        if (p.landfillAmount + p.sludge <= 0)
            return false;
        if (p.landfillAmount > 0 && p.nonSludgeDays <= 0)
            return false;
        if (p.sludge > 0 && p.sludgeDays <= 0)
            return false;
    }
    if (p.air) {
        if (p.stack.amount <= 0 && p.fugitive.amount <= 0)
            return false;
        if (p.stack.amount > 0 && p.stack.days <= 0)
            return false;
        if (p.fugitive.amount > 0 && p.fugitive.days <= 0)
            return false;
    }
    return true;
}

// A water release with neither a facility nor an industry category is stored with a note that
// keeps the person on it.
bool CaseModel::WaterNoted(const ReleaseModel& r) const {
    return r.water && ((r.npdes.empty() && r.category == 0) || (r.concern <= 0 && r.pdm));
}

// Each source that releases past its removal needs concentrations worked for it.
bool CaseModel::AirMissing(const ReleaseModel& r) const {
    const ChemicalModel& chemical = Chosen();
    const bool stackMissing =
        r.stack.amount * (1 - chemical.stackRemoval / 100) > 0 && r.stack.dispersion == 0;
    const bool fugitiveMissing =
        r.fugitive.amount * (1 - chemical.fugitiveRemoval / 100) > 0 && r.fugitive.dispersion == 0;
    const bool nothing = r.stack.amount <= 0 && r.fugitive.amount <= 0;
    return stackMissing || fugitiveMissing || nothing;
}

bool CaseModel::StorePage() {
    if (!PageStorable())
        return false;
    page.ageGroup = Chosen().ageGroup;
    page.factors = Chosen().factors;
    Chosen().releases[size_t(shown)] = page;
    return true;
}

CaseModel::Store CaseModel::StoreAndCheck() {
    if (!StorePage())
        return Store::Refused;
    return (page.air && !page.noAir && Chosen().airModule && AirMissing(page)) || WaterNoted(page)
               ? Store::Reminded
               : Store::Passed;
}

void CaseModel::Show(int index) {
    shown = index;
    page = Chosen().releases[size_t(index)];
}

void CaseModel::ChooseChemical(int index) {
    chemical = index;
    CommitChemical();
}

// The properties screen's commit takes the chemical's factors and age group from release 1 and
// writes them into every further release.
void CaseModel::CommitChemical() {
    ChemicalModel& chosen = Chosen();
    chosen.ageGroup = chosen.releases[0].ageGroup;
    chosen.factors = chosen.releases[0].factors;
    for (ReleaseModel& r : chosen.releases) {
        r.ageGroup = chosen.ageGroup;
        r.factors = chosen.factors;
    }
}

// The commit writes a new adsorption into every release: the sludge of a water release sent to
// landfill becomes the new share of the water, the block value being an input it follows.
void CaseModel::TypeAdsorption(double percent) {
    ChemicalModel& chosen = Chosen();
    CommitChemical();
    if (percent == chosen.sludgeAdsorption)
        return;  // the same value typed again changes nothing
    for (ReleaseModel& r : chosen.releases) {
        if (r.landfill && r.waterAmount > 0)
            r.sludge = SludgeShare(r.waterAmount, percent);
    }
    chosen.sludgeAdsorption = percent;
}

void CaseModel::ToggleWaterModule() {
    CommitChemical();
    Chosen().waterModule = !Chosen().waterModule;
}

void CaseModel::ToggleAirModule() {
    CommitChemical();
    Chosen().airModule = !Chosen().airModule;
}

void CaseModel::ToggleLandfillModule() {
    CommitChemical();
    Chosen().landfillModule = !Chosen().landfillModule;
}

void CaseModel::ToggleFlushModule() {
    CommitChemical();
    Chosen().flushModule = !Chosen().flushModule;
}

void CaseModel::TypeProperty(int property, double value) {
    ChemicalModel& chosen = Chosen();
    CommitChemical();
    double* const properties[] = {&chosen.bcf, &chosen.wastewaterRemoval,
                                  &chosen.drinkingWaterRemoval};
    *properties[property] = value;
}

void CaseModel::ClickNoDose(int part) {
    bool* const boxes[] = {&page.noWater, &page.noLand, &page.noAir};
    *boxes[part] = !*boxes[part];
}

void CaseModel::TypeRemoval(int source, double percent) {
    ChemicalModel& chosen = Chosen();
    CommitChemical();
    // A removal of all is refused by the screen, which keeps the one before.
    if (percent < 100)
        (source == 0 ? chosen.stackRemoval : chosen.fugitiveRemoval) = percent;
}

CaseModel::Store CaseModel::ChooseAgeGroup(int group) {
    ChemicalModel& chosen = Chosen();
    const GroupFactors factors = FactorsOfGroup(group, chosen.factors);
    chosen.ageGroup = group;
    chosen.factors = factors;
    chosen.health = group == 0 ? "111" : "001";
    const Store stored = StoreAndCheck();
    if (stored != Store::Passed)
        return stored;
    chosen.releases[0].ageGroup = group;
    chosen.releases[0].factors = factors;
    Show(0);
    return stored;
}

void CaseModel::TypeFactor(FactorField field, std::optional<double> value) {
    if (value)
        FactorOf(Chosen().factors, field) = *value;
}

void CaseModel::WriteFactorsEverywhere() {
    ChemicalModel& chosen = Chosen();
    for (ReleaseModel& r : chosen.releases) {
        r.ageGroup = chosen.ageGroup;
        r.factors = chosen.factors;
    }
    page.ageGroup = chosen.ageGroup;
    page.factors = chosen.factors;
}

void CaseModel::ChooseAgeGroupOnMainPage(int group) {
    mainGroup = group;
    mainHealth = group == 0 ? "111" : "001";
    ReleaseModel& first = Chosen().releases[0];
    first.ageGroup = group;
    first.factors = FactorsOfGroup(group, first.factors);
    first.factors.edCancer = CancerYearsOfGroup(group);
}

// The dose kinds are the main page's, cancer and chronic unticked for another group than adults.
void CaseModel::Open() {
    formOpen = true;
    ChemicalModel& chosen = Chosen();
    chosen.ageGroup = chosen.releases[0].ageGroup;
    chosen.factors = chosen.releases[0].factors;
    chosen.health = chosen.ageGroup == 0 ? mainHealth : "00" + mainHealth.substr(2);
    Show(0);
}

ReleaseModel CaseModel::FreshRelease() const {
    ReleaseModel fresh;
    fresh.ageGroup = Chosen().ageGroup;
    fresh.factors = Chosen().factors;
    return fresh;
}

CaseModel::Store CaseModel::AddRelease() {
    const Store stored = StoreAndCheck();
    if (stored != Store::Passed)
        return stored;
    if (size_t(shown) + 1 == Chosen().releases.size()) {
        // The category analysis chosen last stays chosen on the page of the new release.
        ReleaseModel fresh = FreshRelease();
        fresh.highEnd = page.highEnd;
        Chosen().releases.push_back(fresh);
    }
    // The next release, new or not, is stored with the chemical's age group and factors.
    ReleaseModel& next = Chosen().releases[size_t(shown) + 1];
    next.ageGroup = Chosen().ageGroup;
    next.factors = Chosen().factors;
    Show(shown + 1);
    return stored;
}

void CaseModel::DeleteShown() {
    std::vector<ReleaseModel>& releases = Chosen().releases;
    releases.erase(releases.begin() + shown);
    if (releases.empty()) {
        // The one empty release left keeps the category analysis the page had chosen.
        ReleaseModel fresh = FreshRelease();
        fresh.highEnd = page.highEnd;
        releases.push_back(fresh);
    }
    Show(0);
}

}  // namespace stateful
