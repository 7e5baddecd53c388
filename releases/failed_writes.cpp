// A write of the release form that fails: one message, and the list, its highlight and the page
// brought back in step with what the table holds.
#include "releases/failed_writes.h"

#include <algorithm>

#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/tables/error.h"
#include "releases/scr_level_form.h"
#include "scenario/release_keys.h"

std::string NotStoredMessage(const std::string& outcome, const std::exception& error) {
    const auto* table = dynamic_cast<const tables::TableError*>(&error);
    if (!table || table->File().empty())
        return outcome + ": " + error.what();
    const std::string seen = sys::WriteProblem(table->File());
    const std::string cause = seen.empty() ? table->Cause() : seen;
    return outcome + ": " + sys::NativePath(table->File()) + " could not be written (" + cause +
           ").";
}

bool TScrLevelForm::Guarded(const std::string& outcome, const std::function<void()>& command) {
    const std::string shown = ChemList->Cells(0, CurrentReleaseRow);
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        forms::Ui().MessageBox(
            NotStoredMessage(outcome, error) + "\nThe releases are shown as they are stored.",
            "Error", forms::Buttons::Ok, forms::Icon::Error);
        ShowAsStored(shown);
        return false;
    }
}

// The list holds the releases the table holds, the release shown before the failed command stays
// shown where the table still holds it (else the first), and the page shows its row.
void TScrLevelForm::ShowAsStored(const std::string& shown) {
    const std::vector<std::string> held = HeldReleaseKeys(ChemIdText());
    const auto found = std::find(held.begin(), held.end(), shown);
    CurrentReleaseRow = found == held.end() ? 1 : static_cast<int>(found - held.begin()) + 1;
    GenReleaseInfoShow();
    SelectListRow(CurrentReleaseRow);
    ShowReleaseInputs();
    ShowExposureFactors();
}
