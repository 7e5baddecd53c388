// A release's values worked from other values (the sludge sent to landfill, the air
// concentrations, the gaging-station count), brought in line when what they were worked from
// changes.
#pragma once

#include <string>

#include "scenario/scenario_record.h"

// Release to sludge from the chemical's sludge adsorption: SLUDGEAB % of the water release.
double SludgeFromAdsorption(const pmn_record& record);
// Release to sludge from the treatment loss: LOSS2SLUDG % of the water release, kg/site/day
// like every other release of the record.
double SludgeFromTreatmentLoss(const pmn_record& record);

// The sludge as the release works it: the treatment model's loss to sludge once a treatment run
// gave one, else the adsorption's share.
double WorkedSludge(const pmn_record& record);

// The water release or its days changed from before (the record as it was): a sludge that was
// the worked share of the water follows it, to 0 too, and sludge days that were the water days
// follow them; a sludge or sludge days the person typed stay. When the sludge went to 0 and
// nothing else goes to landfill, the landfill mark goes. True when the sludge went to 0.
bool FollowWaterRelease(pmn_record& record, const pmn_record& before);
// The sludge days alone, by the same rule.
void FollowWaterDays(pmn_record& record, const pmn_record& before);

// A release newly sent to landfill (its box ticked) takes the worked share of its water as its
// sludge, released on the water days.
void SendWorkedSludgeToLandfill(pmn_record& record);

// A page set the water release, its days and the release marks together, from the record as it
// was (before): a release that sends nothing to landfill holds no sludge, one newly sent there
// takes the worked share, and otherwise the sludge and its days follow the water by
// FollowWaterRelease, so that a sludge or days the person typed stay.
void FollowWaterAndMarks(pmn_record& record, const pmn_record& before);

// The block values a release's derived values were worked from.
struct WorkedFrom {
    double SludgeAdsorption = 0;  // SLUDGEAB, %
    double StackRemoval = 0;      // INCIN_LO, %
    double FugitiveRemoval = 0;   // INCIN_HI, %
};

WorkedFrom WorkedFromOf(const pmn_record& record);

// What the stored row of the key holds, read without touching CurrentPmn; the fallback when the
// table has no such row. The scenario table is left on the row found.
WorkedFrom StoredWorkedFrom(const std::string& key, const WorkedFrom& fallback);

// The record's block replaced the values its derived ones were worked from (before):
// - a release to water sends the new adsorption's share of it to landfill with the sludge (unless
//   a treatment run gave the chemical a loss to sludge, which the sludge then follows);
// - the air concentrations, which the downwind predictor computes in proportion to the release
//   that passes the removal, are scaled to the share that passes the new removal. Computed for a
//   removal of 100 % they hold nothing to scale: they become 0, to be computed again.
void FollowChemicalBlock(pmn_record& record, const WorkedFrom& before);

// Whether a stored sludge is the worked share: equal to the ten decimals the table keeps.
bool IsWorkedSludge(double sludge, double worked);

// The record is about to be stored over the row the table holds for its key (stored). Every
// derived value that the caller left as stored follows the inputs that changed since:
// - the sludge to landfill follows the block value it is worked from (the treatment run's loss to
//   sludge once a run gave one, else the adsorption) and, while it is that share of the water
//   release, the water release; its days follow the water days they were taken from;
// - each air source's annual concentration follows its release, the share that passes its
//   removal and its days; its maximum 24-hour concentration the release and the share. Where a
//   source's pair cannot be scaled (worked from none of the release), it becomes 0, so that the
//   store and the run ask for the predictor.
// A derived value the caller set along with its inputs (the predictor's answer, a typed value)
// is taken as worked from them.
void FollowStoredRow(pmn_record& record, const pmn_record& stored);

// A release without a facility (no NPDES) keeps none of a facility's values: no gaging stations,
// name, location, reach, plant flow or reach flows (a flow the person set, flagged "*", stays).
void ClearFacilityValuesWithoutFacility(pmn_record& record);
