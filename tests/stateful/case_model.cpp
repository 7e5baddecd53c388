// The test's own model of a case: the person's actions and the rows they must leave.
#include "tests/stateful/case_model.h"

#include <cmath>

namespace stateful {

namespace {

// Equal but for the last digits a table field or a differently ordered product may change.
bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * (1 + std::fabs(b));
}

}  // namespace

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
    if (worked && page.sludge > 0)
        page.landfill = true;
    if (worked && sludgeBefore > 0 && page.sludge == 0 && page.landfillAmount == 0)
        UntickLandfill();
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
    }
}

void CaseModel::TickWater(const std::string& npdes, int category, double amount, double days) {
    page.water = true;
    ChooseSite(npdes, category);
    Type(Edit::Water, amount);
    Type(Edit::WaterDays, days);
}

void CaseModel::ChooseSite(const std::string& npdes, int category) {
    page.npdes = npdes;
    page.category = npdes.empty() ? category : 0;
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

void CaseModel::UntickLandfill() {
    page.landfill = false;
    page.landfillAmount = page.nonSludgeDays = 0;
    page.sludge = page.sludgeDays = 0;
}

bool CaseModel::PageStorable() const {
    const ReleaseModel& p = page;
    if (p.water && (p.waterDays <= 0 || p.waterAmount <= 0 || (p.npdes.empty() && !p.category)))
        return false;
    if (p.landfill && landfillModule) {
        if (p.landfillAmount + p.sludge <= 0)
            return false;
        if (p.landfillAmount > 0 && p.nonSludgeDays <= 0)
            return false;
        if (p.sludge > 0 && p.sludgeDays <= 0)
            return false;
    }
    return true;
}

bool CaseModel::StorePage() {
    if (!PageStorable())
        return false;
    page.ageGroup = Chosen().ageGroup;
    page.factors = Chosen().factors;
    Chosen().releases[size_t(shown)] = page;
    return true;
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

bool CaseModel::ChooseAgeGroup(int group, const GroupFactors& factors) {
    ChemicalModel& chosen = Chosen();
    chosen.ageGroup = group;
    chosen.factors = factors;
    chosen.health = group == 0 ? "111" : "001";
    if (!StorePage())
        return false;
    chosen.releases[0].ageGroup = group;
    chosen.releases[0].factors = factors;
    Show(0);
    return true;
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

void CaseModel::Open() {
    formOpen = true;
    Chosen().ageGroup = Chosen().releases[0].ageGroup;
    Chosen().factors = Chosen().releases[0].factors;
    Show(0);
}

ReleaseModel CaseModel::FreshRelease() const {
    ReleaseModel fresh;
    fresh.ageGroup = Chosen().ageGroup;
    fresh.factors = Chosen().factors;
    return fresh;
}

void CaseModel::AddRelease() {
    if (!StorePage())
        return;
    if (size_t(shown) + 1 == Chosen().releases.size())
        Chosen().releases.push_back(FreshRelease());
    // The next release, new or not, is stored with the chemical's age group and factors.
    ReleaseModel& next = Chosen().releases[size_t(shown) + 1];
    next.ageGroup = Chosen().ageGroup;
    next.factors = Chosen().factors;
    Show(shown + 1);
}

void CaseModel::DeleteShown() {
    std::vector<ReleaseModel>& releases = Chosen().releases;
    releases.erase(releases.begin() + shown);
    if (releases.empty())
        releases.push_back(FreshRelease());
    Show(0);
}

}  // namespace stateful
