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

// The close box and Escape take no focus, so the field being typed in has not been left: it is
// left first, as choosing another release leaves it, so that its rules (a new air release clears
// the concentrations computed for the old one, an emptied field shows its value again) hold for
// what is stored.
void TScrLevelForm::LeaveFocusedField() {
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

// The close box and Escape end here; the form's own commands never close it this way.
void TScrLevelForm::reject() {
    LeaveFocusedField();
    if (!StoreShownReleaseOnClose())
        return;
    forms::Form::reject();
}
