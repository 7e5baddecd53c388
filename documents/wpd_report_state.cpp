// The shared frame of the WordPerfect-format part writers and their state.
#include "documents/wpd_report_state.h"

#include <algorithm>

#include "platform/forms/components.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"

// Compares whole path strings, so two spellings of one file count as different parts.
bool WpdReportState::IsListed(const std::string& path) const {
    return std::any_of(FilesList.begin(), FilesList.end(),
                       [&](const WpdPart& part) { return part.path == path; });
}

// An updated part keeps its place in the order: recording A, then B, then A again leaves A before
// B, with A's new offsets.
void WpdReportState::Record(const WpdPart& part) {
    for (WpdPart& listed : FilesList) {
        if (listed.path == part.path) {
            listed = part;
            return;
        }
    }
    FilesList.push_back(part);
}

// Removes every entry with the path; a path that is not listed leaves the list as it is.
void WpdReportState::Unlist(const std::string& path) {
    FilesList.erase(std::remove_if(FilesList.begin(), FilesList.end(),
                                   [&](const WpdPart& part) { return part.path == path; }),
                    FilesList.end());
}

void WpdReportState::Step() const {
    if (StepProgress)
        StepProgress();
}

// ForgetProblems on its own keeps the list and clears only the told faults and ReportFailed.
void WpdReportState::NewRun() {
    FilesList.clear();
    ForgetProblems();
}

void WpdReportState::ForgetProblems() {
    ToldTemplates.clear();
    ToldPartFaults.clear();
    ReportFailed = false;
}

// The set's insert succeeds only the first time for a path, so a later fault of the same template
// stays silent even when its text differs.
void WpdReportState::TellTemplateFault(const std::string& templatePath, const std::string& text) {
    if (ToldTemplates.insert(templatePath).second)
        ShowReportError(text);
}

// The key is the cause, or the folder when WriteProblem gives none. Two parts in one folder with
// no known cause give one message, and the same known cause in two folders also gives only one.
void WpdReportState::TellPartFault(const std::string& partPath) {
    const std::string part = sys::NativePath(partPath);
    const std::string folder = sys::FolderPart(part);
    const std::string cause = sys::WriteProblem(part);
    if (!ToldPartFaults.insert(cause.empty() ? folder : cause).second)
        return;
    ShowReportError("The report part " + part + " could not be written" +
                    (cause.empty() ? "" : ": " + cause) + ".\nThe parts that cannot be written in " +
                    folder + " are left out of the report.");
}

// Any row outside the rows, or any column outside 0 to 5, gives an empty text.
std::string SpeciesCell(const SpeciesRows& rows, int row, int col) {
    if (row < 0 || static_cast<size_t>(row) >= rows.size() || col < 0 || col > 5)
        return "";
    return rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

SpeciesRows SpeciesRowsOf(const forms::TStringGrid& grid) {
    // A negative row count gives no rows. A grid of fewer than six columns leaves the other cells
    // empty, and columns past 5 are not read.
    SpeciesRows rows(static_cast<size_t>(std::max(grid.RowCount(), 0)));
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < 6 && col < grid.ColCount(); ++col)
            rows[static_cast<size_t>(row)][static_cast<size_t>(col)] = grid.Cells(col, row);
    }
    return rows;
}

std::string ReportFileName(int kind) {
    return ReportFileName(CurrentPmn.CaseNum, CurrentPmn.ScenNum, kind);
}

std::string TemplatePath(const std::string& templateName) {
    return ProgramFolder + "\\" + templateName;
}

std::string PartPath(const std::string& fileName) {
    return DataFolder + fileName;
}

void ShowReportError(const std::string& text) {
    forms::Ui().MessageBox(text, "Error", forms::Buttons::Ok, forms::Icon::Error);
}

bool WriteWpdPart(WpdReportState& form, const PartRequest& request,
                  const PlaceholderValues& values) {
    // A part with listPart unset is merged again every time; a listed part is merged again only
    // when rewriteListed is set.
    if (request.listPart && !request.rewriteListed && form.IsListed(request.partPath))
        return true;
    // Set before the merge, so it names this part even when the merge fails.
    form.PartFileName = request.partPath;
    PartFileResult result = MergeTemplateFile(TemplatePath(request.templateName), request.partPath,
                                              request.maxCode, values);
    if (!result.ok) {
        // The kind of fault decides the message: a template's fault is shown once a run for that
        // template, a part's once for its cause or folder.
        if (result.templateAtFault)
            form.TellTemplateFault(TemplatePath(request.templateName), result.error);
        else
            form.TellPartFault(request.partPath);
        return false;
    }
    // On a rewrite, Record replaces the listed markers, so the assembly cuts at the new offsets.
    if (request.listPart)
        form.Record({request.partPath, result.startMarkerOffset, result.endMarkerOffset});
    return true;
}
