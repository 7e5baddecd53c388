// One run of the treatment model: the checks, the parameter file, the model and its result.
#include "chemistry/astreat_run.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

#include "chemistry/astreat_values.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/text.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"

namespace {

// The fixed message for a run that left no treat.out to read; ReadModelOutput shows it whenever
// the whole-file read fails, whatever the cause.
const char* kMissingOutput =
    "The file, treat.out was not correctly saved in the astreat program.\nNo values were "
    "obtained.";

// Every failure in this file is reported through this modal box before the function returns false
// or nullopt, so callers show nothing further of their own.
void ShowError(const std::string& text) {
    forms::Ui().MessageBox(text, "Error", forms::Buttons::Ok, forms::Icon::Error);
}

// StartModel calls this with true just before the model runs and with false just after. Windows
// that are not visible are skipped, so restoring never brings up a window that was hidden.
void MinimizeApplication(bool minimized) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        if (minimized) {
            // Only the minimized flag is set or cleared; other state bits, such as maximized, are
            // kept.
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
        } else {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        }
    }
}

using ParameterLinesBuilder = std::function<std::optional<std::vector<std::string>>(
    const std::vector<std::string>& templateLines, std::string& error)>;

// Writes asparms.db from the template; false (with the message shown) when the template or the
// file fails.
bool WriteParameterFile(const std::string& folder, const ParameterLinesBuilder& build) {
    std::vector<std::string> templateLines;
    // The template is read fresh on every run; asparms.db is always the builder's filled copy of
    // it and is written only when the template read and the build both succeed.
    if (!sys::ReadTextLines(folder + "asparms.inp", templateLines)) {
        ShowError("The template asparms.inp could not be read in " + sys::NativePath(folder) +
                  ".\nAsTreat was not run.");
        return false;
    }
    std::string error;
    // The builder fills error when it returns nullopt, and that text leads the message shown.
    const auto lines = build(templateLines, error);
    if (!lines) {
        ShowError(error + "\nAsTreat was not run.");
        return false;
    }
    if (!sys::WriteTextLines(folder + "asparms.db", *lines)) {
        // An empty cause leaves only the folder in the message; otherwise it is appended after a
        // colon.
        const std::string cause = sys::WriteProblem(folder + "asparms.db");
        ShowError("The file asparms.db could not be written in " + sys::NativePath(folder) +
                  (cause.empty() ? "" : ": " + cause) + ".\nAsTreat was not run.");
        return false;
    }
    return true;
}

// The values of the model's treat.out in the folder; nullopt with the message shown when the
// file is missing or unreadable.
std::optional<TreatOutputValues> ReadModelOutput(const std::string& folder) {
    // A model that never started, or never wrote its output, leaves no file here, because both
    // callers delete treat.out before the run.
    const auto bytes = sys::ReadWholeFile(folder + "treat.out");
    if (!bytes) {
        ShowError(kMissingOutput);
        return std::nullopt;
    }
    std::string error;
    auto values = ReadTreatOutput(*bytes, error);
    if (!values) {
        ShowError("The file, treat.out could not be read: " + error +
                  ".\nNo values were obtained.");
    }
    // A parse failure still returns nullopt, after its own message naming the parse error.
    return values;
}

// Runs whatever AsTreatProgramPath holds, so callers set it to the folder's treat.exe first. The
// working folder is put back to ProgramFolder afterwards, because the run is started in the model
// folder.
void StartModel(const std::string& folder) {
    sys::ProcessRequest request;
    request.program = AsTreatProgramPath;
    request.workingFolder = folder;
    MinimizeApplication(true);
    sys::RunProgram(request);  // a model that cannot start leaves no treat.out, reported below
    sys::SetWorkingFolder(ProgramFolder);
    MinimizeApplication(false);
}

void StoreResults(const TreatOutputValues& values) {
    // Sludge amount is flux times days of release: a flux of 2 over 10 days stores 20.
    AsTreatSludgeAmount = values.SludgeFlux * AsTreatDays;
    CurrentPmn.LOSS2SLUDG = values.LossToSludge;
    // Removal is the share that did not reach the effluent: an effluent share of 35 gives 65.
    AsTreatWwtRemoval = 100 - values.EffluentShare;
    AsTreatRunDone = 1;
    AsTreatRunFresh = 1;
    forms::Ui().MessageBox(sys::Format("AsTreat has estimated WWT to be %5.2f.  Loss to sludge "
                                       "is %5.2f.",
                                       AsTreatWwtRemoval, CurrentPmn.LOSS2SLUDG),
                           "Note", forms::Buttons::Ok, forms::Icon::Information);
}

}  // namespace

// Gathers the AsTreat globals into the record the parameter builder takes. The annual load is
// loading times sites times days: 2 × 3 × 250 gives 1500.
AsTreatParameterValues CurrentAsTreatParameters() {
    AsTreatParameterValues v;
    v.KdPe = AsTreatKdPe;
    v.KdPr = AsTreatKdPr;
    v.KdSe = AsTreatKdSe;
    v.KdSr = AsTreatKdSr;
    v.HenryUnitless = AsTreatHenryUnitless;
    v.InfluentConc = AsTreatInfluentConc;
    v.Mw = AsTreatMw;
    v.Density = AsTreatDensity;
    v.DecayRate = AsTreatDecayRate;
    v.AnnualLoad = AsTreatLoading * AsTreatNumSites * AsTreatDays;
    return v;
}

// Collects one message per input that is not above 0. Testing !(value > 0) also refuses NaN, which
// a test of value <= 0 would let through. The four Kd values share one message, added once however
// many of them fail. An empty list means the run may go ahead.
std::vector<std::string> AsTreatRunRefusals() {
    struct Check {
        double value;
        const char* message;
    };
    const Check checks[] = {
        {AsTreatLoading, "Chemical release must be greater than 0 before running AsTreat"},
        {AsTreatNumSites, "Number of sites must be greater than 0 before running AsTreat"},
        {AsTreatDays, "Number of days of release must be greater than 0 before running AsTreat"},
        {AsTreatHenryUnitless,
         "Unitless Henry's law must be greater than 0 before running AsTreat"},
        {AsTreatInfluentConc,
         "Influent concentration must be greater than 0 before running AsTreat"},
        {AsTreatMw, "Molecular weight must be greater than 0 before running AsTreat"},
        {AsTreatDensity, "Density must be greater than 0 before running AsTreat"},
    };
    std::vector<std::string> refusals;
    for (const Check& check : checks) {
        if (!(check.value > 0)) {
            refusals.push_back(check.message);
        }
    }
    if (!(AsTreatKdPe > 0) || !(AsTreatKdPr > 0) || !(AsTreatKdSe > 0) || !(AsTreatKdSr > 0)) {
        refusals.push_back("Kd values must be greater than 0 before running AsTreat");
    }
    return refusals;
}

// Scales the loading by 1/30: a loading of 60 gives 2.
double InfluentConcentration(double loadingKgPerDay) {
    return loadingKgPerDay * (1.0 / 30.0);
}

// Example: a vapour pressure of 10 torr, mw 100 and solubility 54 give 10 × 100 × 0.054 / 54 = 1.
// A solubility of 0 gives an infinite value, or NaN when the numerator is also 0.
double UnitlessHenryFromProperties(double vpTorr, double mw, double solubility) {
    return vpTorr * mw * 0.054 / solubility;
}

double KdFromLogKow(double logKow, double carbonFraction) {
    // The log Kow is truncated toward zero before the power is taken: 3.7 with a carbon fraction
    // of 0.02 gives 10^3 × 0.02 = 20, and -1.5 is taken as -1.
    return std::pow(10.0, std::trunc(logKow)) * carbonFraction;
}

bool RunAsTreatModel() {
    // The path is reset to the folder first, so the folder always comes from kAsTreatFolder and
    // not from a path left behind by an earlier run.
    AsTreatProgramPath = kAsTreatFolder;
    const std::string folder = AsTreatProgramPath;
    const std::vector<std::string> refusals = AsTreatRunRefusals();
    // Every refusal is shown, each in its own box, before the run is abandoned, and the parameter
    // file is not written at all.
    for (const std::string& message : refusals) {
        ShowError(message);
    }
    const auto build = [](const std::vector<std::string>& templateLines, std::string& error) {
        return BuildParameterLines(templateLines, CurrentAsTreatParameters(), error);
    };
    if (!refusals.empty() || !WriteParameterFile(folder, build)) {
        // Every failure path clears AsTreatRunDone, so a failed run never counts as done.
        AsTreatRunDone = 0;
        return false;
    }
    // The load is recorded only after the parameter file was written.
    AsTreatLoad = CurrentAsTreatParameters().AnnualLoad;
    // Removing the old output first means a run that writes nothing is reported as missing,
    // instead of an earlier run's values being read as this run's.
    sys::DeleteFile(folder + "treat.out");
    // This path stays set after the run, and AsTreatModelFolder later takes its folder from it.
    AsTreatProgramPath = folder + "treat.exe";
    StartModel(folder);

    const auto values = ReadModelOutput(folder);
    if (!values) {
        AsTreatRunDone = 0;
        return false;
    }
    StoreResults(*values);
    return true;
}

std::string AsTreatModelFolder() {
    // Everything up to and including the last backslash: "C:\m\treat.exe" gives "C:\m\". A path
    // with no backslash falls back to kAsTreatFolder.
    const std::size_t cut = AsTreatProgramPath.find_last_of('\\');
    return cut == std::string::npos ? std::string(kAsTreatFolder)
                                    : AsTreatProgramPath.substr(0, cut + 1);
}

// Reruns the model for one annual load without the refusal checks, and stores nothing and leaves
// AsTreatRunDone alone. Returns the removal, 100 minus the effluent share, or nullopt once a
// message has been shown.
std::optional<double> RunAsTreatForLoad(double annualLoad,
                                        const std::function<void()>& beforeStart) {
    const std::string folder = AsTreatModelFolder();
    sys::DeleteFile(folder + "treat.out");
    const auto build = [annualLoad](const std::vector<std::string>& templateLines,
                                    std::string& error) {
        return BuildLoadParameterLines(templateLines, annualLoad, error);
    };
    if (!WriteParameterFile(folder, build))
        return std::nullopt;
    // Called only after the parameter file was written, and just before the model starts.
    if (beforeStart)
        beforeStart();
    AsTreatProgramPath = folder + "treat.exe";
    StartModel(folder);
    const auto values = ReadModelOutput(folder);
    if (!values)
        return std::nullopt;
    return 100 - values->EffluentShare;
}
