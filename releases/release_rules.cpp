// The rules of one release as plain functions over the scenario record: unit conversion, the
// order of the concentrations of concern, the sludge release, the release marks and the checks.
#include "releases/release_rules.h"

double ConvertReleaseToKgPerSiteDay(double amount, int unitItem, double days) {
    switch (unitItem) {
        case LbsPerSiteDay:
            return amount / kPoundsPerKilogram;
        case KgPerSiteYear:
            return days > 0 ? amount / days : amount;
        case LbsPerSiteYear:
            return days > 0 ? amount / days / kPoundsPerKilogram : amount;
        default:
            return amount;
    }
}

void CompactConcernLevels(pmn_record& record) {
    if (record.COC1 == 0) {
        record.COC1 = record.COC2;
        record.COC2 = 0;
    }
    if (record.COC0 == 0) {
        record.COC0 = record.COC1;
        record.COC1 = record.COC2;
        record.COC2 = 0;
    }
}

namespace {

ReleaseMessage Error(const char* text) {
    return {text, "Error", true};
}
ReleaseMessage Reminder(const char* text) {
    return {text, "Error", false};
}
ReleaseMessage Note(const char* text) {
    return {text, "Note", false};
}

void CheckSurfaceWater(const pmn_record& r, const ReleaseChoices& c,
                       std::vector<ReleaseMessage>& failed) {
    if (r.H2ODAYLO == 0)
        failed.push_back(Error("The number of days of water release must be greater than 0"));
    if (r.H2O_HI == 0)
        failed.push_back(Error("Releases to water must be greater than 0"));
    if (!c.FacilityChosen && !c.SicChosen)
        failed.push_back(Note("You must select a facility or SIC code before continuing."));
    if (r.COC0 <= 0 && r.COC1 <= 0 && r.COC2 <= 0 && c.DoPdm)
        failed.push_back(Note("You must input a COC if you want to include a PDM run"));
}

// Each landfill part released needs its days, as a water or air release does: a part of no days
// would be assessed as never released.
void CheckLandfill(const pmn_record& r, std::vector<ReleaseMessage>& failed) {
    if (r.LANDREL + r.SORPTION == 0)
        failed.push_back(Error("Landfill releases must be greater than 0"));
    if (r.DAYSNSLUDG <= 0 && r.LANDREL > 0)
        failed.push_back(
            Error("The number of days of non-sludge landfill release must be greater than 0"));
    if (r.DAYSSLUDGE <= 0 && r.SORPTION > 0)
        failed.push_back(Error("The number of days of sludge release must be greater than 0"));
}

void CheckAir(const pmn_record& r, const ReleaseChoices& c, std::vector<ReleaseMessage>& failed) {
    if (r.FUGREL == 0 && r.INCINREL == 0)
        failed.push_back(Error("Fugitive releases must be greater than 0"));
    if (r.FUGDAYLO == 0 && r.FUGREL > 0)
        failed.push_back(Error("The number of days of fugitive release must be greater than 0"));
    if (r.INCINDAYS == 0 && r.INCINREL > 0)
        failed.push_back(Error("The number of days of stack release must be greater than 0"));
    if (c.AirAssessed && AirConcentrationsMissing(r) && !c.StoringForStackRun)
        failed.push_back(Reminder("You must calculate air concentration before continuing."));
}

}  // namespace

bool AirConcentrationsMissing(const pmn_record& r) {
    // Each source whose release passes its removal needs its own concentrations: a stack release
    // assessed with the fugitive pair alone would show stack doses of 0. A source whose removal
    // takes all of it has concentrations of 0 by right. An air release without any amount yet
    // needs some pair.
    const bool stackPasses = r.INCINREL * (1 - r.INCIN_LO * 0.01) > 0;
    const bool fugitivePasses = r.FUGREL * (1 - r.INCIN_HI * 0.01) > 0;
    const bool stackMissing = stackPasses && r.IREL_DOWN == 0 && r.ACUTE_CONC == 0;
    const bool fugitiveMissing = fugitivePasses && r.IREL_DOWNF == 0 && r.ACUTECONCF == 0;
    const bool nothingReleased = r.INCINREL <= 0 && r.FUGREL <= 0;
    const bool noConcentrations =
        r.IREL_DOWN == 0 && r.ACUTE_CONC == 0 && r.IREL_DOWNF == 0 && r.ACUTECONCF == 0;
    return stackMissing || fugitiveMissing || (nothingReleased && noConcentrations);
}

std::vector<ReleaseMessage> CheckRelease(pmn_record& r, const ReleaseChoices& c) {
    std::vector<ReleaseMessage> failed;
    r.RELEASES = "0000";
    if (c.SurfaceWater) {
        r.RELEASES[0] = 'X';
        CheckSurfaceWater(r, c, failed);
    }
    if (c.Landfill) {
        r.RELEASES[1] = 'X';
        // A hidden part keeps its mark and amounts; it is checked when its module is on again.
        if (c.LandfillModule)
            CheckLandfill(r, failed);
    }
    if (c.Incineration) {
        r.RELEASES[2] = 'X';
        if (r.INCINREL == 0 && r.FUGREL == 0)
            failed.push_back(Error("Incineration releases must be greater than 0"));
    }
    if (c.Fugitive) {
        r.RELEASES[3] = 'X';
        CheckAir(r, c, failed);
    }
    return failed;
}

SiteCheck CheckSiteChosen(const pmn_record& r, const ReleaseChoices& c) {
    SiteCheck check;
    if (!(r.NPDES.empty() && r.SIC_CODE < 0 && c.SurfaceWater))
        return check;
    check.failed = true;
    if (c.FacilityChosen)
        check.message = Reminder("You need to select a facility");
    else if (c.SicChosen)
        check.message = Reminder("You need to select a SIC code");
    return check;
}
