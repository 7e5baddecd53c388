// The main program's start-up work, run once at the first activation of the introductory screen.
#include "shell/startup.h"

#include <memory>

#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/globals.h"
#include "scenario/text_helpers.h"
#include "shell/data_drive.h"

namespace {

// Used when the table is still absent after EnsureScenarioTable's attempt to seed it, and that
// attempt gave no refusal. The path is appended right after the colon, with no blank between them.
std::string MissingTableMessage(const std::string& table) {
    return "The path for your data files is not functioning.\nPlease check your disk drive and "
           "see if the directory exists:" +
           table;
}

// The error text comes from OpenScenarioTable. The closing line offers the same OK/Cancel choice
// that EnsureScenarioTable acts on.
std::string UnopenedTableMessage(const std::string& table, const std::string& error) {
    return "The scenario table " + table + " could not be opened:\n" + error +
           "\nPress OK to choose another data folder or Cancel to end the program.";
}

void ShowDataDriveForm() {
    // The shared DataDriveForm is used when it exists. Otherwise a form is made here, owned by
    // `own`, and it ends when this function returns.
    std::unique_ptr<TDataDriveForm> own;
    TDataDriveForm* form = DataDriveForm;
    if (!form) {
        own = std::make_unique<TDataDriveForm>();
        form = own.get();
    }
    form->DriveMode = "DATA";
    form->ShowModal();
}

}  // namespace

// A missing table is restored from orig\ without a question; a table that is there but does
// not open is never overwritten: the user picks another folder or ends the program.
bool EnsureScenarioTable(bool* folderChosen) {
    // Cleared first, so the caller sees false when the table opened on the first pass or the user
    // ended before the form was shown.
    if (folderChosen != nullptr)
        *folderChosen = false;
    for (;;) {
        std::string table = sys::NativePath(DataPath(kScenarioTable));
        std::string seedError;
        // Seeding is tried only when the table is missing, and only its refusal text is kept. A
        // copy that failed without a refusal leaves the table missing, which leads to
        // MissingTableMessage below.
        if (!sys::FileExists(table))
            seedError = SeedScenarioTable(BackupFolderPath(), DataFolder).refusal;
        std::string message;
        // The order matters: a refusal comes first, then a table that exists is opened, and only
        // then is a still-missing table reported.
        if (!seedError.empty()) {
            message = seedError +
                      "\nPress OK to choose another data folder or Cancel to end the program.";
        } else if (sys::FileExists(table)) {
            std::string error = OpenScenarioTable(table);
            if (error.empty())
                return true;
            message = UnopenedTableMessage(table, error);
        } else {
            message = MissingTableMessage(table);
        }
        int answer =
            forms::Ui().MessageBox(message, "Error", forms::Buttons::OkCancel, forms::Icon::Error);
        // Any answer but OK ends the program's start. There is no limit on passes: the loop runs
        // until the table opens or the user cancels.
        if (answer != forms::mrOk)
            return false;
        ShowDataDriveForm();
        if (folderChosen != nullptr)
            *folderChosen = true;
    }
}

bool RunStartupWork() {
    ClearRunFlags();
    // ProgramFolder is set before anything that builds paths from it: the folder lock, the path
    // files, the markers and orig\.
    ProgramFolder = sys::WorkingFolder();
    // The folder is claimed before any file is written, so a second copy ends without touching the
    // folder.
    if (!ClaimProgramFolder()) {
        forms::Ui().MessageBox("Another copy of the program is using this folder (" +
                                   sys::NativePath(ProgramFolder) + ").\nThis copy will end.",
                               "Error", forms::Buttons::Ok, forms::Icon::Error);
        return false;
    }
    ReadPathFiles();
    // Runs after ReadPathFiles, so the first-run defaults replace whatever the path files gave.
    if (IsFirstRun())
        WriteFirstRunDefaults();
    RemoveLeftoverCopies();
    // No message is shown here; StartTablesAndDilution has already named the table that failed.
    if (!StartTablesAndDilution())
        return false;
    // The backup is refreshed before the next two steps, which both read orig\.
    if (BackupRefreshDue())
        RefreshBackup();
    CompleteHalfRestoredTable();
    bool folderChosen = false;
    if (!EnsureScenarioTable(&folderChosen))
        return false;
    // A folder chosen on the data-folder form was noted there already.
    std::string note = folderChosen ? "" : CasesCannotBeSavedNote();
    if (!note.empty())
        forms::ShowMessage(note, "Note");
    ResetCurrentCase();
    return true;
}
