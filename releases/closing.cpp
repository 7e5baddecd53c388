// TScrLevelForm: closing the form with its window's close box keeps the edits of the release shown.
#include "releases/scr_level_form.h"
#include "scenario/scenario_record.h"

bool TScrLevelForm::StoreShownReleaseOnClose() {
    if (CurrentReleaseRow < 1 || CurrentReleaseRow >= ChemList->RowCount() ||
        ChemList->Cells(0, CurrentReleaseRow).empty())
        return true;
    // Stored as when another release is chosen; a text that cannot be stored keeps the form open
    // with every edit, after the message that names it.
    StoreReleaseInputs(true);
    return !LastStoreRefused;
}

// The close box and Escape take no focus, so the field being typed in has not been left: it is
// left first, as choosing another release leaves it, so that its rules (a new air release clears
// the concentrations computed for the old one, an emptied field shows its value again) hold for
// what is stored.
void TScrLevelForm::LeaveFocusedField() {
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

// The close box and Escape end here; the form's own commands never close it this way. Closing
// from the exposure factors page leaves that page: once the field being typed in is left (its
// rule refuses a text that is no number, with its message, and shows the value again), the
// factors are stored as when another page is chosen.
void TScrLevelForm::reject() {
    LeaveFocusedField();
    bool stored = false;
    const bool written = Guarded(ShownReleaseNotStored(), [this, &stored] {
        stored = (ScreenPages->currentWidget() != ExpFactorsPage || CollectExposureFactors()) &&
                 StoreShownReleaseOnClose();
    });
    if (written && stored)
        forms::Form::reject();
}

// Every close that goes ahead ends here. A group chosen on the form that no store carried to the
// chemical (its "Continue" stopped at a reminder) ends with the form: a release made elsewhere
// afterwards, on the dilution pages, takes the chemical's own factors.
void TScrLevelForm::done(int result) {
    forms::Form::done(result);
    const pmn_record shown = CurrentPmn;
    Guarded(ChemicalRowsNotStored(ChemIdText()), [this] { StartFromStoredChemical(ChemIdText()); });
    CurrentPmn = shown;
}
