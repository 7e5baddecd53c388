// TScrLevelForm: the commands that collect the exposure factors and hand over to the results.
#include "dilution/pdm_results.h"
#include "platform/forms/ui_service.h"
#include "releases/release_rules.h"
#include "releases/results_handoff.h"
#include "releases/scr_level_form.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/scenario_table.h"

namespace {

// The air releases of the list that lack concentrations they need, joined with ", ". A release is
// checked when it is left, but one not shown since its chemical's removal changed from a removal
// that took the whole release holds nothing the change could be scaled from. Only an air part
// that will be assessed needs them: with the ambient air module off, or its doses not asked for,
// the run leaves it out. The rows are read aside: the release shown stays as it is, with the
// table on its row.
std::string ReleasesWithoutAirConcentrations(const forms::TStringGrid& list) {
    std::string keys;
    if (AmbientAirSelected != 1)
        return keys;
    for (int row = 1; row < list.RowCount(); ++row) {
        const std::string key = list.Cells(0, row);
        const std::optional<pmn_record> r = key.empty() ? std::nullopt : StoredAirValues(key);
        if (!r)
            continue;
        const bool air = r->RELEASES.size() > 3 && (r->RELEASES[2] == 'X' || r->RELEASES[3] == 'X');
        if (air && !r->NOAIR && AirConcentrationsMissing(*r))
            keys += (keys.empty() ? "" : ", ") + key;
    }
    return keys;
}

}  // namespace

void TScrLevelForm::ExpFactorContinueClick() {
    PdmPagesActive = 0;
    BitBtn3Click();
}

void TScrLevelForm::BitBtn3Click() {
    SkipFactorCollectOnExit = 1;
    if (!CollectExposureFactors()) {
        SkipFactorCollectOnExit = 0;
        return;
    }
    const std::string needed = ReleasesWithoutAirConcentrations(*ChemList);
    if (!needed.empty()) {
        SkipFactorCollectOnExit = 0;
        forms::Ui().MessageBox(
            "You must calculate air concentration before continuing.\nReleases: " + needed, "Error",
            forms::Buttons::Ok, forms::Icon::Error);
        return;
    }
    if (!BuildReportFileNames())
        return;
    OpenResultsForm();
    // The run worked through the chemical's releases in the record: the release the pages show
    // is the working record again, so that its edits' exits work from its own values.
    ReloadShownRelease();
}
