// A release's values worked from other values, brought in line when their inputs change.
#include "scenario/derived_values.h"

#include <algorithm>
#include <cmath>

#include "scenario/table_set.h"

namespace {

// The share of a release that passes a removal, as the downwind predictor applies it.
double PassingShare(double removal) {
    return 1 - removal * 0.01;
}

// Scales a source's pair of concentrations from one removal to another.
void ScalePair(double& annual, double& day, double removalBefore, double removalNow) {
    const double before = PassingShare(removalBefore);
    const double now = PassingShare(removalNow);
    if (before == now)
        return;
    const double factor = before > 0 ? now / before : 0;
    annual *= factor;
    day *= factor;
}

// What one air source's concentrations are worked from: the concentration over the year is in
// proportion to release x passing share x days, the one of the worst day to release x share.
struct AirSource {
    double release = 0;  // kg/site/day
    double removal = 0;  // %
    double days = 0;     // days a year
    double annual = 0;   // annual average, mg/m3
    double day = 0;      // maximum 24-hour average, mg/m3
};

AirSource StackOf(const pmn_record& r) {
    return {r.INCINREL, r.INCIN_LO, r.INCINDAYS, r.IREL_DOWN, r.ACUTE_CONC};
}

AirSource FugitiveOf(const pmn_record& r) {
    return {r.FUGREL, r.INCIN_HI, r.FUGDAYLO, r.IREL_DOWNF, r.ACUTECONCF};
}

// Multiplies a factor by now/before; false when before is 0 and now is not (nothing to scale
// from). Equal values leave the factor exact.
bool Ratio(double& factor, double before, double now) {
    if (before == now)
        return true;
    if (before == 0)
        return false;
    factor *= now / before;
    return true;
}

// Whether a concentration is the one the row was stored with. A value worked here (the
// predictor's answer, a scaled one) may hold more digits than the field keeps: it reads back a
// little different and is still the stored one, not a value set with this store.
bool SameAsStored(double value, double stored) {
    return std::fabs(value - stored) <= 1e-12 * std::max(std::fabs(value), std::fabs(stored));
}

// The source's pair as stored follows what changed since it was stored; when it cannot, the pair
// becomes 0.
void FollowSource(double& annual, double& day, const AirSource& now, const AirSource& before) {
    if (!SameAsStored(annual, before.annual) || !SameAsStored(day, before.day))
        return;
    if (annual == 0 && day == 0)
        return;
    double dayFactor = 1;
    bool scalable = Ratio(dayFactor, before.release, now.release);
    scalable =
        Ratio(dayFactor, PassingShare(before.removal), PassingShare(now.removal)) && scalable;
    double annualFactor = dayFactor;
    scalable = Ratio(annualFactor, before.days, now.days) && scalable;
    if (!scalable) {
        annual = day = 0;
        return;
    }
    annual *= annualFactor;
    day *= dayFactor;
}

// A release that sends nothing to landfill (its box unticked) holds no sludge: a share of the
// water would be a landfill part the person took away, and a sludge kept from before would be
// reported under a landfill part it does not have.
bool SendsSludgeToLandfill(const pmn_record& r) {
    return r.RELEASES.size() < 2 || r.RELEASES[1] == 'X';
}

void FollowSludge(pmn_record& r, const pmn_record& stored) {
    if (!SendsSludgeToLandfill(r)) {
        r.SORPTION = 0;
        return;
    }
    // A sludge set with the store is the caller's; its days still follow the water days they
    // were taken from.
    if (r.SORPTION != stored.SORPTION) {
        FollowWaterDays(r, stored);
        return;
    }
    const bool blockChanged = r.LOSS2SLUDG > 0
                                  ? r.LOSS2SLUDG != stored.LOSS2SLUDG
                                  : r.SLUDGEAB != stored.SLUDGEAB || stored.LOSS2SLUDG > 0;
    if (r.H2O_HI > 0 && blockChanged) {
        r.SORPTION = WorkedSludge(r);
        FollowWaterDays(r, stored);
        return;
    }
    FollowWaterRelease(r, stored);
}

}  // namespace

bool IsWorkedSludge(double sludge, double worked) {
    // The table keeps ten decimals: a share such as 35 % of 2 (0.7000000000000001 worked out)
    // reads back as 0.7 and is still the share.
    return std::fabs(sludge - worked) <= 1e-10 * std::max(1.0, std::fabs(worked));
}

void FollowWaterDays(pmn_record& r, const pmn_record& before) {
    if (before.DAYSSLUDGE == before.H2ODAYHI && r.DAYSSLUDGE == before.DAYSSLUDGE)
        r.DAYSSLUDGE = r.H2ODAYHI;
}

bool FollowWaterRelease(pmn_record& r, const pmn_record& before) {
    const double sludgeBefore = r.SORPTION;
    if (IsWorkedSludge(before.SORPTION, WorkedSludge(before)) && r.SORPTION == before.SORPTION)
        r.SORPTION = WorkedSludge(r);
    FollowWaterDays(r, before);
    const bool sludgeWent = sludgeBefore > 0 && r.SORPTION == 0;
    if (sludgeWent && r.LANDREL == 0 && r.RELEASES.size() > 1)
        r.RELEASES[1] = '0';
    return sludgeWent;
}

void SendWorkedSludgeToLandfill(pmn_record& r) {
    r.SORPTION = WorkedSludge(r);
    r.DAYSSLUDGE = r.H2ODAYHI;
}

void FollowWaterAndMarks(pmn_record& r, const pmn_record& before) {
    if (!SendsSludgeToLandfill(r)) {
        r.SORPTION = 0;
        return;
    }
    if (!SendsSludgeToLandfill(before)) {
        SendWorkedSludgeToLandfill(r);
        return;
    }
    FollowWaterRelease(r, before);
}

double SludgeFromAdsorption(const pmn_record& record) {
    return record.SLUDGEAB * 0.01 * record.H2O_HI;
}

double SludgeFromTreatmentLoss(const pmn_record& record) {
    return record.LOSS2SLUDG * 0.01 * record.H2O_HI;
}

double WorkedSludge(const pmn_record& r) {
    return r.LOSS2SLUDG > 0 ? SludgeFromTreatmentLoss(r) : SludgeFromAdsorption(r);
}

WorkedFrom WorkedFromOf(const pmn_record& record) {
    return {record.SLUDGEAB, record.INCIN_LO, record.INCIN_HI};
}

WorkedFrom StoredWorkedFrom(const std::string& key, const WorkedFrom& fallback) {
    Tables().PmnTable.FindNearest(key);
    if (PmnFieldAsString("PMN_ID") != key)
        return fallback;
    return {PmnFieldAsFloat("SLUDGEAB"), PmnFieldAsFloat("INCIN_LO"), PmnFieldAsFloat("INCIN_HI")};
}

void FollowChemicalBlock(pmn_record& r, const WorkedFrom& before) {
    // Once a treatment run gave a loss to sludge, the release takes its sludge from that loss.
    if (r.SLUDGEAB != before.SludgeAdsorption && r.H2O_HI > 0 && r.LOSS2SLUDG <= 0 &&
        SendsSludgeToLandfill(r))
        r.SORPTION = SludgeFromAdsorption(r);
    ScalePair(r.IREL_DOWN, r.ACUTE_CONC, before.StackRemoval, r.INCIN_LO);
    ScalePair(r.IREL_DOWNF, r.ACUTECONCF, before.FugitiveRemoval, r.INCIN_HI);
}

void FollowStoredRow(pmn_record& r, const pmn_record& stored) {
    FollowSludge(r, stored);
    FollowSource(r.IREL_DOWN, r.ACUTE_CONC, StackOf(r), StackOf(stored));
    FollowSource(r.IREL_DOWNF, r.ACUTECONCF, FugitiveOf(r), FugitiveOf(stored));
}

namespace {

// A flow the person set (its flag "*") is theirs and stays; one taken from the facility's reach
// goes with the facility.
void ClearUnflaggedFlow(double& flow, const std::string& flag) {
    if (flag != "*")
        flow = 0;
}

}  // namespace

void ClearFacilityValuesWithoutFacility(pmn_record& r) {
    if (!r.NPDES.empty())
        return;
    r.NUM_GAGES = 0;
    r.GAGE_POS = 0;
    r.FAC_NAME.clear();
    r.FAC_LOC.clear();
    r.REACH.clear();
    r.REACHNAME.clear();
    ClearUnflaggedFlow(r.PLANTFLO, r.EFFFLG);
    ClearUnflaggedFlow(r.MEANFLOW, r.MEANFLG);
    ClearUnflaggedFlow(r.HARFLOW, r.HARMNFLG);
    ClearUnflaggedFlow(r.FLOW7Q10, r.FL7Q10FLG);
    ClearUnflaggedFlow(r.FLOW30Q5, r.FL30Q5FLG);
    ClearUnflaggedFlow(r.FLOW1Q10, r.FL1Q10FLG);
}
