// The hand-off from the input form to the results run: the report-file probe and the hook through
// which the results form is opened.
#include "releases/results_handoff.h"

#include <cstdio>

#include "documents/merge/report_numbers.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"

namespace {

std::function<void()>& Opener() {
    static std::function<void()> opener;
    return opener;
}

// Opens the file for writing without changing it; false when that is refused. notPlain tells
// whether something other than a plain file stands under the name.
bool CanWrite(const std::string& name, bool& notPlain) {
    const bool existed = sys::FileExists(name);
    std::FILE* file = sys::OpenFile(name, existed ? "r+b" : "wb", &notPlain);
    if (!file)
        return false;
    std::fclose(file);
    if (!existed)
        sys::DeleteFile(name);
    return true;
}

// Why the report cannot be written, as the disk tells it. Nothing here can tell that another
// program holds the file, and a held file does not stop a write on this system, so the cause is
// never guessed as that.
std::string CannotWriteReport(const std::string& native, bool notPlain) {
    std::string cause = sys::WriteProblem(native);
    if (cause.empty())
        cause = notPlain ? "something other than a plain file stands under that name"
                         : "it could not be opened for writing";
    return "The final report " + native + " could not be written: " + cause +
           ".\nThe results were not run.";
}

}  // namespace

void SetResultsFormOpener(std::function<void()> opener) {
    Opener() = std::move(opener);
}

void OpenResultsForm() {
    if (Opener()) {
        Opener()();
        return;
    }
    forms::ShowMessage("The results form is not available in this version.", "Note");
}

std::string FinalReportName() {
    bool wordPerfect = WordPerfectReports();
    return DataFolder + FinalReportFileName(CurrentPmn.CaseNum, wordPerfect ? ".wpd" : ".doc");
}

bool BuildReportFileNames() {
    const std::string name = FinalReportName();
    bool notPlain = false;
    if (sys::FolderExists(sys::FolderPart(sys::NativePath(name))) && CanWrite(name, notPlain))
        return true;
    forms::Ui().MessageBox(CannotWriteReport(sys::NativePath(name), notPlain), "Note",
                           forms::Buttons::Ok, forms::Icon::Information);
    return false;
}
