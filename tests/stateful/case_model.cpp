// The test's own model of a case: the person's actions and the rows they must leave.
#include "tests/stateful/case_model.h"

namespace stateful {

double CaseModel::SludgeShare(double water) const {
    return SludgeShare(water, Chosen().sludgeAdsorption);
}

double CaseModel::SludgeShare(double water, double adsorption) const {
    return water * adsorption / 100;
}

// A sludge worked from the water follows the water amount, and its days the water days, until
// the person types either; a sludge sent to landfill marks the release for landfill.
void CaseModel::FollowWater() {
    if (!landfillModule)
        return;
    if (!page.sludgeTyped) {
        page.sludge = SludgeShare(page.waterAmount);
        if (!page.sludgeDaysTyped)
            page.sludgeDays = page.sludge > 0 ? page.waterDays : 0;
    }
    if (page.sludge > 0)
        page.landfill = true;
}

void CaseModel::Type(Edit edit, double value) {
    switch (edit) {
        case Edit::Water:
            page.waterAmount = value;
            FollowWater();
            break;
        case Edit::WaterDays:
            page.waterDays = value;
            FollowWater();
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
            page.sludgeTyped = true;
            break;
        case Edit::SludgeDays:
            page.sludgeDays = value;
            page.sludgeDaysTyped = true;
            break;
        case Edit::Bw:
            Chosen().bodyWeight = value;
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
    page.water = false;
    page.npdes.clear();
    page.category = 0;
    page.waterAmount = 0;
    page.waterDays = 0;
    FollowWater();
    // Nothing else sent to landfill: the release no longer goes there.
    if (page.landfill && page.sludge == 0 && page.landfillAmount == 0) {
        page.landfill = false;
        page.nonSludgeDays = 0;
        page.sludgeDays = 0;
        page.sludgeTyped = page.sludgeDaysTyped = false;
    }
}

void CaseModel::TickLandfill(double amount, double days) {
    page.landfill = true;
    page.sludgeTyped = page.sludgeDaysTyped = false;
    if (page.water) {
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
    page.sludgeTyped = page.sludgeDaysTyped = false;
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
    Chosen().releases[size_t(shown)] = page;
    return true;
}

void CaseModel::Show(int index) {
    shown = index;
    page = Chosen().releases[size_t(index)];
}

void CaseModel::ChooseChemical(int index) {
    chemical = index;
}

// The commit writes the new adsorption into every release; a sludge worked from the water
// becomes the new share of it, a typed one stays.
void CaseModel::TypeAdsorption(double percent) {
    ChemicalModel& chosen = Chosen();
    for (ReleaseModel& r : chosen.releases) {
        if (r.landfill && !r.sludgeTyped && r.waterAmount > 0)
            r.sludge = SludgeShare(r.waterAmount, percent);
    }
    chosen.sludgeAdsorption = percent;
}

void CaseModel::ToggleWaterModule() {
    Chosen().waterModule = !Chosen().waterModule;
}

ReleaseModel CaseModel::FreshRelease() const {
    return ReleaseModel{};
}

void CaseModel::AddRelease() {
    if (!StorePage())
        return;
    if (size_t(shown) + 1 == Chosen().releases.size())
        Chosen().releases.push_back(FreshRelease());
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
