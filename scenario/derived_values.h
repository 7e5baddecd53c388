// A release's values worked from its chemical's block (the sludge sent to landfill, the air
// concentrations), brought in line when the block of the release changes.
#pragma once

#include <string>

#include "scenario/scenario_record.h"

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
// - a release to water sends the new adsorption's share of it to landfill with the sludge;
// - the air concentrations, which the downwind predictor computes in proportion to the release
//   that passes the removal, are scaled to the share that passes the new removal. Computed for a
//   removal of 100 % they hold nothing to scale: they become 0, to be computed again.
void FollowChemicalBlock(pmn_record& record, const WorkedFrom& before);
