// TScrLevelForm: closing the form with its window's close box keeps the edits of the release shown.
#include "releases/scr_level_form.h"

bool TScrLevelForm::StoreShownReleaseOnClose() {
    if (CurrentReleaseRow < 1 || CurrentReleaseRow >= ChemList->RowCount() ||
        ChemList->Cells(0, CurrentReleaseRow).empty())
        return true;
    // Stored as when another release is chosen; a text that cannot be stored keeps the form open
    // with every edit, after the message that names it.
    StoreReleaseInputs(true);
    return !LastStoreRefused;
}

// The close box and Escape end here; the form's own commands never close it this way.
void TScrLevelForm::reject() {
    if (!StoreShownReleaseOnClose())
        return;
    forms::Form::reject();
}
