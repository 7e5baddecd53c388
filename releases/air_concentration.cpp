// TScrLevelForm::CalcAirConcClick: the current release handed to the downwind predictor and its
// air concentrations taken back.
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "releases/predictor_exchange.h"
#include "releases/scr_level_form.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"

namespace {

void ShowBox(const std::string& text, const std::string& caption, forms::Icon icon) {
    forms::Ui().MessageBox(text, caption, forms::Buttons::Ok, icon);
}

// Told with the cause where the disk or the failed write gives it.
std::string CannotWrite(const std::string& path) {
    const std::string cause = sys::WriteProblem(path);
    return "The file " + sys::NativePath(path) + " could not be written" +
           (cause.empty() ? "" : " (" + cause + ")") +
           ", so the downwind predictor was not started.";
}

void ShowNoAirRelease() {
    ShowBox(
        "You must enter a stack release value and/or a fugitive release value\nbefore "
        "calculating air concentrations.",
        "note", forms::Icon::Information);
}

}  // namespace

void TScrLevelForm::CalcAirConcClick() {
    const std::string program = ChimraProgramPath;
    // Without an air release there is nothing to compute, and nothing is stored.
    const double stack = Shown.Read(*Incinerate).value_or(1);
    const double fugitive = Shown.Read(*FugitiveRel).value_or(1);
    if (!(stack > 0 || fugitive > 0)) {
        ShowNoAirRelease();
        return;
    }
    // The release is stored with the concentrations it has, so that a run that gives no answer
    // leaves them as they were.
    StoringForStackRun = 1;
    StoreReleaseInputs(false);
    StoringForStackRun = 0;
    if (LastStoreRefused)
        return;
    const std::string folder = PredictorFolder(program);
    const std::string key = ChemList->Cells(0, CurrentReleaseRow);
    if (!WritePredictorRequest(folder, key)) {
        ShowBox(CannotWrite(PredictorRequestPath(folder)), "Error", forms::Icon::Error);
        return;
    }
    if (!(CurrentPmn.INCINREL > 0 || CurrentPmn.FUGREL > 0)) {
        ShowNoAirRelease();
        return;
    }
    if (!ResetPredictorAnswer(folder)) {
        ShowBox(CannotWrite(PredictorAnswerPath(folder)), "Error", forms::Icon::Error);
        return;
    }
    CloseLookupTables();
    const PredictorRunEnd run = RunPredictorProgram(program, folder);
    sys::SetWorkingFolder(ProgramFolder);
    raise();
    activateWindow();
    ReopenTables();
    ShowReleaseInputs();
    if (!run.started) {
        ShowBox("The downwind predictor " + sys::NativePath(program) +
                    " could not be started: " + run.message,
                "Error", forms::Icon::Error);
        return;
    }
    // A predictor that was stopped or failed may have left the answer it wrote when it started.
    if (!run.finished) {
        ShowBox("The downwind predictor did not finish (" + run.message +
                    "). The release keeps the air concentrations and dispersion settings its "
                    "row holds.",
                "Error", forms::Icon::Error);
        return;
    }
    std::string refusal;
    std::optional<PredictorAnswer> answer = ReadPredictorAnswer(folder, &refusal);
    if (!answer) {
        ShowBox(
            refusal + " The release keeps its stored air concentrations and dispersion settings.",
            "Note", forms::Icon::Information);
        return;
    }
    ApplyPredictorAnswer(*answer);
}

void TScrLevelForm::ApplyPredictorAnswer(const PredictorAnswer& answer) {
    pmn_record& r = CurrentPmn;
    r.IREL_DOWN = answer.StackAnnual;
    r.ACUTE_CONC = answer.StackMax24Hour;
    r.IREL_DOWNF = answer.FugitiveAnnual;
    r.ACUTECONCF = answer.FugitiveMax24Hour;
    Downwash->SetChecked(answer.Downwash);
    r.DOWNWASH = answer.Downwash ? 1 : 0;
    r.METCLASS = answer.MetClass;
    MetClass->SetText(answer.MetClass);
    r.STABCLASS = answer.StabilityClass;
    StabClass->SetText(std::to_string(answer.StabilityClass));
    SaveScenarioRecord();
    ShowAirConcentrations();
}
