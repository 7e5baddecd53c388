// A release's values worked from its chemical's block, brought in line when the block changes.
#include "scenario/derived_values.h"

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

}  // namespace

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
    if (r.SLUDGEAB != before.SludgeAdsorption && r.H2O_HI > 0)
        r.SORPTION = r.SLUDGEAB * 0.01 * r.H2O_HI;
    ScalePair(r.IREL_DOWN, r.ACUTE_CONC, before.StackRemoval, r.INCIN_LO);
    ScalePair(r.IREL_DOWNF, r.ACUTECONCF, before.FugitiveRemoval, r.INCIN_HI);
}
