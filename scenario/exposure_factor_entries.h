// The exposure-factor page's entries written into every release row of a chemical.
#pragma once

#include <functional>
#include <string>

#include "scenario/scenario_record.h"

// The values of the exposure-factor page as typed, and its two evaluation check boxes.
struct ExposureFactorEntries {
    std::string ChemId;
    std::string BwExp, EdCExp, EdNCExp, AtCExp, AtNCExp;
    std::string DwCExp, DwAExp, FishCExp, FishAExp, InhaleExp;
    bool ExposureBased = false;
    bool Persistent = false;
};

// Applies the change to every release row of the chemical and stores each row, then loads
// release 1 again and takes its factors as the ones carried between releases (SavedFactors). The
// one writer of the values a chemical holds alike in all its releases, whoever gives them (the
// exposure-factor page, the consumer model's hand-back), so that no release keeps other ones. The
// id is taken as a copy: the walk changes CurrentPmn, whose CaseNum a caller may pass.
void StoreIntoEveryRelease(std::string chemId,
                           const std::function<void(pmn_record&)>& change);

// Writes the page's factors and evaluation flags into every release row of the chemical, then
// loads release 1 again and takes its factors as the ones carried between releases
// (SavedFactors). "NA" in an intake or inhalation entry counts as 0. A text that is no
// number throws std::invalid_argument before any row is written.
void CollectExposureFactors(ExposureFactorEntries entries);
