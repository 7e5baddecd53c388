// The exposure-factor page's entries written into every release row of a chemical.
#include "scenario/exposure_factor_entries.h"

#include "scenario/exposure_factors.h"
#include "scenario/number_text.h"
#include "scenario/release_keys.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"

namespace {

// "NA" typed into an intake entry stands for 0.
std::string ZeroForNa(const std::string& text) {
    return text == "NA" ? "0" : text;
}

}  // namespace

void StoreIntoEveryRelease(std::string chemId,
                           const std::function<void(pmn_record&)>& change) {
    const std::string firstRelease = ReleaseKey(chemId, 1);
    LoadChemical(chemId);
    while (true) {
        change(CurrentPmn);
        SaveScenarioRecord();
        if (!MoveToNextScenarioRow()) {
            break;
        }
        LoadScenarioRecord("");
        if (CurrentPmn.CaseNum != chemId) {
            break;
        }
    }
    LoadScenarioRecord(firstRelease);
    // The factors carried from release to release (to a release added, and into the shown one
    // when it is stored) are the ones just written, not those in hand before.
    SaveExposureFactors();
}

void CollectExposureFactors(ExposureFactorEntries entries) {
    entries.InhaleExp = ZeroForNa(entries.InhaleExp);
    entries.FishCExp = ZeroForNa(entries.FishCExp);
    entries.FishAExp = ZeroForNa(entries.FishAExp);
    entries.DwCExp = ZeroForNa(entries.DwCExp);
    entries.DwAExp = ZeroForNa(entries.DwAExp);
    // Every entry is parsed before the first row is touched, so a bad entry writes nothing.
    const double bw = ParseNumber(entries.BwExp);
    const double edCancer = ParseNumber(entries.EdCExp);
    const double edNonCancer = ParseNumber(entries.EdNCExp);
    const double atCancer = ParseNumber(entries.AtCExp);
    const double atNonCancer = ParseNumber(entries.AtNCExp);
    const double drinkChronic = ParseNumber(entries.DwCExp);
    const double drink = ParseNumber(entries.DwAExp);
    const double fishChronic = ParseNumber(entries.FishCExp);
    const double fish = ParseNumber(entries.FishAExp);
    const double inhale = ParseNumber(entries.InhaleExp);

    StoreIntoEveryRelease(entries.ChemId, [&](pmn_record& release) {
        release.SPECEVAL = "00";
        if (entries.ExposureBased) {
            release.SPECEVAL[0] = '1';
        }
        if (entries.Persistent) {
            release.SPECEVAL[1] = '1';
        }
        release.BW = bw;
        release.EXPDURCAN = edCancer;
        release.EXPDURNCAN = edNonCancer;
        release.CANCERAT = atCancer;
        release.NCANCERAT = atNonCancer;
        release.DRINKCHRON = drinkChronic;
        release.DRINK = drink;
        release.FISHCHRON = fishChronic;
        release.FISH = fish;
        release.INHALE = inhale;
    });
}
