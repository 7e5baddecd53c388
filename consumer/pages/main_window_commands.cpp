// The main window's commands: new case, open, run, results, output, save, exit, help, about.
#include <QVBoxLayout>
#include <cmath>

#include "consumer/data/case_fields.h"
#include "consumer/data/case_table.h"
#include "consumer/data/case_table_check.h"
#include "consumer/data/reference_lists.h"
#include "consumer/model/case_reset.h"
#include "consumer/model/case_state.h"
#include "consumer/model/doses.h"
#include "consumer/model/file_test.h"
#include "consumer/model/input_checks.h"
#include "consumer/model/run_driver.h"
#include "consumer/output/display_texts.h"
#include "consumer/output/result_documents.h"
#include "consumer/output/result_print.h"
#include "consumer/pages/case_list_dialog.h"
#include "consumer/pages/help_files.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/startup.h"
#include "documents/merge/report_numbers.h"
#include "platform/forms/form.h"
#include "platform/forms/ui_service.h"
#include "platform/print/print_job.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/sys/write_guard.h"

namespace consumer {
namespace {

const char* const kNotRun = "You must first run the calculations before\n you can view the results";
const char* const kChangedSinceRun =
    "The inputs were changed after the last run.\nSubmit the data again before you view the "
    "results.";

std::string LowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The extension of a file name, lower-cased; empty when the name has no point.
std::string ExtensionOf(const std::string& path) {
    std::string name = sys::FileNamePart(path);
    size_t point = name.rfind('.');
    return point == std::string::npos ? "" : LowerCase(name.substr(point + 1));
}

// The table name and folder of a case table path.
std::string TableNameOf(const std::string& path) {
    std::string name = sys::FileNamePart(path);
    size_t point = name.rfind('.');
    return point == std::string::npos ? name : name.substr(0, point);
}

// A table the user named is written into only when the write guard lets it and it is a case
// table; otherwise a message names the file and says why, and the file stays as it was.
bool RefuseCaseTable(const std::string& tablePath) {
    std::string reason = sys::WriteRefusal(tablePath, sys::WriteUse::CaseTable);
    if (reason.empty() && sys::FileExists(tablePath)) {
        const std::string cases = sys::NativePath(WorkingFolder + "dbfiles\\com.dbf");
        if (!CaseTableProblem(tablePath, cases).empty())
            reason = CaseTableOpenMessage(tablePath, cases);
    }
    if (reason.empty())
        return false;
    forms::ShowMessage(reason + "\nThe case was not saved there: choose another file, or Cancel.",
                       "Error", forms::Icon::Error);
    return true;
}

// A case whose id or product name the case table cannot hold whole is neither run nor saved: the
// message names the field and what it cannot hold. True when refused.
bool RefuseCaseTexts(const ExposureInputs& in) {
    const std::string problem = CaseTextProblem(in);
    if (problem.empty())
        return false;
    forms::ShowMessage(problem + "\nCorrect it on the Introduction page.", "Error",
                       forms::Icon::Error);
    return true;
}

bool AllResultsNumbers(const ExposureResults& results) {
    for (double value : results.values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

void CopyResultEchoes(const ExposureInputs& in, ExposureResults& er) {
    er[12] = in.BODYWEIGHT;
    er[13] = in.EVENTSPERYEAR;
    er[14] = in.YEARSOFUSE;
    er[15] = in.INHALRATEDURINGUSE;
    er[23] = in.YEARSOFUSE;
    er[24] = in.SurfaceAreaBody;
    er[25] = UsesHands(in) ? in.SurfaceAreaHands : 0.0;
    er[26] = in.FrequencyBody;
    er[27] = UsesHands(in) ? in.FrequencyHands : 0.0;
}

// True when the table at path holds a case under the id.
bool HoldsCase(const std::string& path, const std::string& id) {
    if (!sys::FileExists(path))
        return false;
    for (const StoredCase& stored : ListCases(TableNameOf(path), sys::FolderPart(path))) {
        if (sys::Trim(stored.id) == sys::Trim(id))
            return true;
    }
    return false;
}

// Where every dialog of the program opens: the data folder (in a stand-alone start the one
// data.drv names), or without one the folder above the program's own; never beside the templates.
std::string DialogFolder() {
    std::string folder = CaseDataFolder.empty() ? ReadCaseDataFolder() : CaseDataFolder;
    return folder.empty() ? sys::CanonicalPath(WorkingFolder + "..") : folder;
}

class TAboutKiv : public forms::Form {
  public:
    TAboutKiv() {
        SetCaption("About KIV");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new forms::TLabel("Consumer Exposure Module (KIV)\nVersion 2014", this));
        auto* ok = new forms::TButton("OK", this);
        ok->OnClick = [this] { SetModalResult(forms::mrOk); };
        layout->addWidget(ok);
    }
};

}  // namespace

void KIVWindow::CmNewCase() {
    ResetCaseIdentity(*CaseInputs);
    ResetExposureInputs(*CaseInputs, *CaseResults);
    // A new case has no scenario until the user chooses one: the Scenario page shows none chosen,
    // as the pages that ask for a scenario first say.
    CaseInputs->ScenarioName.clear();
    CaseInputs->ScenarioKeyword.clear();
    HeldProductName.clear();
    FractionsProductName.clear();
    FractionsTakenForProduct.clear();
    ForgetCaseRow();
    PageCode = '0';
    CaseSaved = false;
    ResultsReady = false;
    storedCase_.reset();
    resultInputs_.reset();
    NavigationPending = "0";
    OpenPageFor('0');
}

KIVWindow::OpenResult KIVWindow::LoadChosenCase(const std::string& path) {
    std::string extension = ExtensionOf(path);
    ExposureInputs& in = *CaseInputs;
    if (extension != "cmi" && extension != "dbf") {
        forms::ShowMessage("This is not a KIV file!", "Error", forms::Icon::Error);
        return OpenResult::NotACase;
    }
    // A table may hold several cases: the user picks one before the current case is given up.
    int record = 1;
    if (extension == "dbf") {
        // A table that cannot be read as a case table is named with its fault, as a save into
        // it says; the open dialog comes back for another file.
        const std::string cases = sys::NativePath(WorkingFolder + "dbfiles\\com.dbf");
        if (!sys::ReadProblem(path).empty() || !CaseTableProblem(path, cases).empty()) {
            forms::ShowMessage(CaseTableOpenMessage(path, cases) + "\nChoose another file.",
                               "Error", forms::Icon::Error);
            return OpenResult::NotACase;
        }
        std::optional<int> picked =
            PickStoredCase(ListCases(TableNameOf(path), sys::FolderPart(path)), this);
        if (!picked)
            return OpenResult::Cancelled;
        record = *picked;
    }
    ResetCaseIdentity(in);
    ResetExposureInputs(in, *CaseResults);
    // A case file is read from no table: no row of one is the case's (a table's load watches
    // its own).
    ForgetCaseRow();
    ScenarioChosen = 1;
    if (extension == "cmi") {
        OpenCaseFile(path, in, *CaseResults);
    } else {
        LoadCase(TableNameOf(path), sys::FolderPart(path), record, "", in, *CaseResults);
    }
    // The stored case's age group is the case's own; without it the case would run as an adult.
    if (in.StoredAgeGroup >= 1 && in.StoredAgeGroup <= 7)
        in.AgeGroup = in.StoredAgeGroup;
    HeldProductName = in.ScenarioName;
    // A stored case does not say where its weight fractions came from: a line of its product's
    // list is taken as chosen from it, other values as given with the chemical.
    FractionsProductName =
        OnWeightFractionList(in.ScenarioName, in.WeightFractionMedian, in.WeightFraction90)
            ? in.ScenarioName
            : "";
    FractionsTakenForProduct.clear();
    return OpenResult::Loaded;
}

void KIVWindow::CmFileOpen() {
    CaseSaved = true;
    forms::FileDialogRequest request;
    request.title = "Open File";
    request.filter = "KIV Database (*.dbf);;Consumer files (*.cmi)";
    request.initialFolder = DialogFolder();
    std::optional<std::string> chosen = forms::Ui().OpenFileDialog(request);
    OpenResult result = OpenResult::Cancelled;
    if (chosen && !chosen->empty())
        result = LoadChosenCase(*chosen);
    if (result == OpenResult::Cancelled) {
        PageCode = 'a';
        NavigationPending = "0";
        ShowStartScreen();
        return;
    }
    if (result == OpenResult::NotACase) {
        // The command is still asked for: the open dialog comes back.
        ScheduleNavigation();
        return;
    }
    ExposureInputs& in = *CaseInputs;
    ExposureResults& er = *CaseResults;
    CopyResultEchoes(in, er);
    PreviousScenarioName = in.ScenarioName;
    PreviousAgeGroup = in.AgeGroup;
    ResultsReady = er[13] != 0.0 || er[26] != 0.0;
    in.PermeabilitySource = in.DoseType == "Absorbed" && in.KowValue > 0.0 ? 3 : 2;
    in.ScenarioApplyCount = 2;
    // From here on a change of the case is one the person made: Exit asks where to save it.
    storedCase_ = StoredValues{in, er};
    resultInputs_.reset();
    if (ResultsReady)
        resultInputs_ = in;
    NavigationPending = "0";
    PageCode = '0';
    DispatchPageCode();
}

void KIVWindow::CmRunModel() {
    if (!StoreOpenPage(34))
        return;
    if (forms::Visible(inputs_)) {
        forms::ShowMessage("Model results are currently being displayed.", "Error",
                           forms::Icon::Error);
        return;
    }
    ExposureInputs& in = *CaseInputs;
    PageCode = 'g';
    InputErrorFlag = false;
    if (RefuseCaseTexts(in)) {
        InputErrorFlag = true;
        PageCode = '0';
    } else if (!ScenarioChosen) {
        forms::ShowMessage("You must select a scenario!", "Error", forms::Icon::Error);
        InputErrorFlag = true;
        PageCode = '1';
    }
    struct Check {
        bool applies;
        void (*check)(const ExposureInputs&, bool&);
        char page;
    };
    const Check checks[] = {
        {in.ScenarioClass != 0, CheckInhalationInputs, '2'},
        {in.ScenarioClass != 0, CheckZoneVolumes, '4'},
        {in.ScenarioClass != 1 && in.DoseType == "Potential", CheckPotentialDermalInputs, '3'},
        {in.ScenarioClass != 1 && in.DoseType == "Absorbed", CheckAbsorbedDermalInputs, '3'},
        {true, CheckChemicalInputs, '6'}};
    for (const Check& check : checks) {
        if (InputErrorFlag || !check.applies)
            continue;
        check.check(in, InputErrorFlag);
        if (InputErrorFlag)
            PageCode = check.page;
    }
    CloseOpenPage();
    if (!InputErrorFlag) {
        bool ran = true;
        const ExposureResults before = *CaseResults;
        {
            forms::Hourglass wait;
            if (in.ScenarioClass != 0)
                ran = RunExposureModel(in, *CaseResults, WorkingFolder);
            else
                MarkInhalationNotAssessed(*CaseResults);
            if (ran && in.ScenarioClass != 1)
                ComputeDoses(in, *CaseResults);
            else if (ran)
                MarkDermalNotAssessed(*CaseResults);
        }
        if (ran && !AllResultsNumbers(*CaseResults)) {
            // Inputs each within its range may still multiply past what a number holds: such
            // doses are neither shown nor saved.
            *CaseResults = before;
            forms::ShowMessage("The inputs give a dose too large to be a number, so the run's "
                               "results were not kept.\nCheck the values typed on the input "
                               "pages.",
                               "Error", forms::Icon::Error);
            ran = false;
            PageCode = '0';
        } else if (!ran) {
            // A failed model pass has shown its warning; its results are not shown or saved.
            PageCode = '2';
        }
        if (ran) {
            ResultsReady = true;
            resultInputs_ = in;
            // New results are not stored yet: a save cancelled now is asked for again at Exit.
            CaseSaved = false;
            CmFileSave();
        }
    }
    NavigationPending = "0";
    DispatchPageCode();
}

void KIVWindow::CmShowResults() {
    if (!ResultsReady) {
        forms::ShowMessage(kNotRun, "Error", forms::Icon::Error);
        return;
    }
    NavigationPending = "1";
    inputs_->show();
    return_->show();
    inhalation_->setVisible(CaseInputs->ScenarioClass != 0);
    dermal_->setVisible(CaseInputs->ScenarioClass != 1);
    RefreshDisplayTexts();
    OutputMode = 1;
    ShowResultPage(0);
}

void KIVWindow::CmReturnToInputs() {
    PageCode = '0';
    NavigationPending = "0";
    PreviousScenarioName = CaseInputs->ScenarioName;
    HideResultButtons();
    DispatchPageCode();
}

void KIVWindow::TakeResultsAsRun() {
    resultInputs_ = *CaseInputs;
}

bool KIVWindow::RefuseWithoutResults() {
    if (!ResultsReady) {
        forms::ShowMessage(kNotRun, "Error", forms::Icon::Error);
        return true;
    }
    // The pages draw the inputs the case has now beside the doses held: doses of other inputs (a
    // product chosen or a number typed since the run) would be shown as this case's. The id and
    // product name enter no dose.
    ExposureInputs run = resultInputs_.value_or(*CaseInputs);
    run.IdNumber = CaseInputs->IdNumber;
    run.ProductName = CaseInputs->ProductName;
    if (SameStoredInputs(*CaseInputs, run))
        return false;
    forms::ShowMessage(kChangedSinceRun, "Error", forms::Icon::Error);
    return true;
}

void KIVWindow::CmOutputScreen() {
    if (!StoreOpenPage(22))
        return;
    if (RefuseWithoutResults())
        return;
    CloseOpenPage();
    NavigationPending = "0";
    PageCode = 'g';
    DispatchPageCode();
}

void KIVWindow::CmOutputPrinter() {
    if (!StoreOpenPage(23))
        return;
    if (RefuseWithoutResults())
        return;
    RefreshDisplayTexts();
    OutputMode = 2;
    // A print to file is judged by the write guard in the print dialog itself.
    if (forms::Ui().PrintDialog(sys::JoinPath(DialogFolder(), "Results.pdf"))) {
        std::unique_ptr<print::PrintJob> job = print::PrintJob::ToChosenOutput("Results");
        if (!job) {
            // Without a printer the printout goes to a PDF file the user names.
            forms::FileDialogRequest request;
            request.title = "Print to File";
            request.filter = "PDF files (*.pdf)";
            request.initialFolder = DialogFolder();
            request.initialName = "Results.pdf";
            std::optional<std::string> path = forms::ChooseFileToWrite(request);
            if (path)
                job = print::PrintJob::ToPdf(*path, "Results");
        }
        ResultPageSource source{*CaseInputs, *CaseResults, Display, RunMode, OutputMode};
        if (job && !PrintResultPages(*job, source, CaseInputs->Comments)) {
            forms::ShowMessage("The results could not be printed.\n" + job->Failure(), "Error",
                               forms::Icon::Error);
        }
    }
    // The page on the screen is drawn again as the screen shows it.
    OutputMode = kOutputScreen;
    results_->update();
}

std::string KIVWindow::CaseTablePath() {
    if (RunMode >= kRunChemicalId)
        return sys::NativePath(WorkingFolder + "..\\kiv.dbf");
    forms::FileDialogRequest request;
    request.title = "Save File";
    request.filter = "KIV files (*.dbf)";
    // Not beside the program's own tables, where no case may be saved.
    request.initialFolder = DialogFolder();
    // An existing table is updated, not replaced: choosing one needs no overwrite question.
    request.confirmOverwrite = false;
    request.use = sys::WriteUse::CaseTable;
    std::optional<std::string> chosen = forms::ChooseFileToWrite(request);
    if (!chosen || chosen->empty())
        return "";
    std::string path = *chosen;
    std::string name = sys::FileNamePart(path);
    size_t point = name.rfind('.');
    if (point == std::string::npos)
        path += ".dbf";
    else if (LowerCase(name.substr(point + 1)) != "dbf")
        path = path.substr(0, path.size() - (name.size() - point - 1)) + "dbf";
    return path;
}

// The table the person names in a stand-alone save; a refused name brings the dialog back, so
// that a case is never given up for a name the program may not write. "" when cancelled.
std::string KIVWindow::ChosenCaseTable(bool withoutRun) {
    for (;;) {
        std::string path = CaseTablePath();
        if (path.empty())
            return "";
        if (RefuseCaseTable(path))
            continue;
        if (withoutRun && HoldsCase(path, CaseInputs->IdNumber)) {
            forms::ShowMessage("The case " + CaseInputs->IdNumber +
                                   " was not run since it was "
                                   "started: the case stored under that id in " +
                                   path +
                                   " keeps its results.\nChoose another file, or Cancel to leave "
                                   "without saving.",
                               "Note", forms::Icon::Information);
            continue;
        }
        return path;
    }
}

// In linked and chemical-id starts ..\kiv.dbf holds the one case saved last (the data folder's
// table collects them all); a table the user names keeps its other cases, and a new one starts
// from the empty template. Without a run (an exit before any) the results go as not assessed,
// and a case stored under the same id is not written over: it keeps the inputs and results of
// its own run.
bool KIVWindow::SaveCaseTables(bool withoutRun) {
    const ExposureInputs& in = *CaseInputs;
    saveFailed_ = false;
    if (RefuseCaseTexts(in))
        return false;
    // The results held are not of this case's inputs (a stored case's, or none): the answer file
    // and any new row carry the not-assessed mark.
    if (withoutRun) {
        MarkInhalationNotAssessed(*CaseResults);
        MarkDermalNotAssessed(*CaseResults);
    }
    std::string path;
    if (RunMode >= kRunChemicalId) {
        path = CaseTablePath();
        std::string stored = CaseDataFolder.empty() ? path : CaseDataFolder + "kiv.dbf";
        if (withoutRun && HoldsCase(stored, in.IdNumber)) {
            // The stored run is kept; the person learns that what was changed since is not (a
            // linked start says so as it hands the case back).
            if (RunMode == kRunChemicalId)
                forms::ShowMessage("The case " + sys::Trim(in.IdNumber) +
                                       " was not run with its present inputs, so it was not "
                                       "saved: the case stored under that id in " +
                                       sys::NativePath(stored) +
                                       " keeps the inputs and doses of its last run.",
                                   "Note", forms::Icon::Information);
            CaseSaved = true;
            return true;
        }
    } else {
        path = ChosenCaseTable(withoutRun);
        if (path.empty())
            return false;
    }
    const std::string templates = sys::NativePath(WorkingFolder + "dbfiles\\");
    bool written = false;
    if (CaseDataFolder.empty()) {
        written = SaveCaseWhole(path, templates, RunMode >= kRunChemicalId, in.IdNumber, in,
                                *CaseResults);
    } else {
        std::string collecting = CaseDataFolder + "kiv.dbf";
        std::string index = templates + "pmn.ndx";
        if (!sys::FileExists(collecting) && sys::FileExists(index))
            CopyCompressedFile(index, CaseDataFolder + "pmn.ndx");
        written = SaveCaseToBoth(path, collecting, templates, in, *CaseResults);
    }
    // A save that failed has said so; the case stays unsaved, so that Exit asks for it again.
    if (!written) {
        saveFailed_ = true;
        return false;
    }
    CaseSaved = true;
    storedCase_ = StoredValues{in, *CaseResults};
    return true;
}

void KIVWindow::CmFileSave() {
    SaveCaseTables(false);
}

bool KIVWindow::FinishWork() {
    if (exited_)
        return true;
    if (!StoreOpenPage(20))
        return false;
    const ExposureInputs& in = *CaseInputs;
    // The results held are the case's only when they were worked from the inputs it has now.
    const bool assessed = ResultsReady && resultInputs_ && SameStoredInputs(in, *resultInputs_);
    // A case not saved since its run, or changed since it was opened or saved, is saved now.
    const bool changed =
        !CaseSaved || (storedCase_ && !SameStoredCase(in, *CaseResults, *storedCase_));
    // A case that cannot be stored keeps the program open for its correction.
    if (changed && RefuseCaseTexts(in))
        return false;
    if (changed && !SaveCaseTables(!assessed) && saveFailed_ && !LeaveWithoutSaving())
        return false;
    if (!assessed && RunMode == kRunLinked) {
        forms::ShowMessage("The case " + sys::Trim(in.IdNumber) +
                               " was not run with its present inputs: its doses were not "
                               "assessed.\nThe main program gets these inputs with the doses "
                               "marked not assessed.",
                           "Note", forms::Icon::Information);
    }
    exited_ = true;
    return true;
}

// Asked when the case could not be written at Exit: No keeps the program open, so that the
// person can save the case elsewhere rather than lose it.
bool KIVWindow::LeaveWithoutSaving() const {
    return forms::Ui().MessageBox("The case " + sys::Trim(CaseInputs->IdNumber) +
                                      " could not be saved.\nExit without saving it?",
                                  "Note", forms::Buttons::YesNo,
                                  forms::Icon::Question) == forms::mrYes;
}

void KIVWindow::CmExit() {
    if (!FinishWork())
        return;
    if (OnExit)
        OnExit();
}

void KIVWindow::CmHelp() {
    OpenHelpTopic(0);
}

void KIVWindow::CmAbout() {
    TAboutKiv about;
    about.ShowModal();
}

// The name proposed in linked and chemical-id starts: the data folder, the chemical's id cut at
// its last comma, the case id and ".kiv" with the document's extension. The ids are made safe for
// a file name, so that no id names another folder.
std::string ProposedDocumentName(const std::string& extension) {
    if (RunMode < kRunChemicalId)
        return "";
    std::string chemicalId = CaseChemical->IdNumber;
    size_t last = chemicalId.rfind(',');
    std::string prefix = last == std::string::npos ? "" : chemicalId.substr(0, last);
    size_t first = prefix.find(',');
    if (first != std::string::npos) {
        for (size_t i = first + 1; i < prefix.size(); ++i)
            prefix[i] = ' ';
    }
    return CaseDataFolder + SafeFileNameComponent(prefix + CaseInputs->IdNumber) + ".kiv." +
           extension;
}

// The document is written only after a model run; the save dialog takes a new name as well as
// an existing file.
void KIVWindow::CmOutputDocument() {
    if (!StoreOpenPage(24))
        return;
    if (RefuseWithoutResults())
        return;
    bool word = CaseInputs->DocumentFormat == "word";
    forms::FileDialogRequest request;
    request.title = "Save File";
    request.filter = word ? "KIV Word Files (*.doc)" : "KIV WP Files (*.wpd)";
    request.defaultExtension = word ? "doc" : "wpd";
    std::string proposed = ProposedDocumentName(word ? "doc" : "wpd");
    request.initialFolder = DialogFolder();
    request.initialName = sys::FileNamePart(proposed);
    std::optional<std::string> chosen = forms::ChooseFileToWrite(request);
    if (chosen && !chosen->empty()) {
        forms::Hourglass wait;
        switch (CaseInputs->ScenarioClass) {
            case 0:
                WriteDermalDocument(*chosen);
                break;
            case 1:
                WriteInhalationDocument(*chosen);
                break;
            default:
                WriteAllResultsDocument(*chosen);
                break;
        }
    }
    results_->update();
}

}  // namespace consumer
