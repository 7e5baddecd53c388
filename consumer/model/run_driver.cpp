// The inhalation half of a model run: one or two passes, then averaging times and echoes.
#include "consumer/model/run_driver.h"

#include <optional>

#include "consumer/model/case_state.h"
#include "consumer/model/comtransfer.h"
#include "consumer/model/keyword_file.h"
#include "consumer/model/zonaromain.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace consumer {
namespace {

// The model's files are written in the program's working folder: one it cannot write there stops
// the run, and the message says which file and why.
void ReportUnwrittenModelFile(const std::string& path) {
    // An empty problem text falls back to a general one, so the message always gives a reason.
    std::string problem = sys::WriteProblem(path);
    if (problem.empty())
        problem = "it could not be written";
    forms::ShowMessage("The model input file " + sys::NativePath(path) +
                           " could not be written: " + problem +
                           ".\nThe model was not run: the consumer model needs its own folder to "
                           "be writable.",
                       "Warning", forms::Icon::Warning);
}

// One pass: writes xfer.cmi for the pass, has comtransfer turn it into a transfer file, then
// parses and runs zonaromain on that file. Pass 1 fills the mass inhaled and the lifetime and
// average daily doses and concentrations; pass 2 fills the peak concentration and the acute dose.
// Each failure shows its own message and returns false.
bool RunPass(const ExposureInputs& inputs, int pass, ExposureResults& results,
             const std::string& workingFolder) {
    const std::string cmiPath = workingFolder + "xfer.cmi";
    if (!WriteKeywordFile(cmiPath, inputs, pass)) {
        ReportUnwrittenModelFile(cmiPath);
        return false;
    }
    comtransfer transfer;
    int code = 0;
    std::optional<std::string> trnPath = transfer.Read(cmiPath, code);
    if (!trnPath) {
        // When no transfer file came back, an unwritable transfer path is reported by name.
        // Otherwise a general warning is shown.
        const std::string trn = comtransfer::TransferPath(cmiPath);
        if (!sys::WriteProblem(trn).empty()) {
            ReportUnwrittenModelFile(trn);
            return false;
        }
        forms::ShowMessage("Zonaro file did not transfer", "Warning", forms::Icon::Warning);
        return false;
    }
    zonaromain model;
    // Parse returns 1 on success. Any other value stops the pass before Run, and the message
    // includes the parser's error text.
    if (model.Parse(*trnPath) != 1) {
        forms::ShowMessage(
            "An error has occurred in the file transfer for Zonaro\n" + model.ParseError(),
            "Warning", forms::Icon::Warning);
        return false;
    }
    model.Run();
    if (pass == 1) {
        results[kMassInhaledPerEvent] = model.MassInhaled();
        results[kInhalationLadd] = model.LifetimeAverageDailyDose();
        results[kInhalationLadc] = model.LifetimeAverageDailyConcentration();
        results[kInhalationAdd] = model.AverageDailyDose();
        results[kInhalationAdc] = model.AverageDailyConcentration();
    } else {
        results[kPeakConcentration] = model.PeakConcentration();
        results[kInhalationAcuteDose] = model.HighestDailyDose();
    }
    return true;
}

// Cases without chronic results get N/A for entries 0 to 3 and 6 to 9. Other cases get their
// averaging times in days, e.g. YEARSLIFETIME 70 gives 70 x 365 = 25550 and AveragingTimeAdd 5
// gives 1825. Entries 10 to 15 echo the acute averaging time and four inputs.
void FinishResults(const ExposureInputs& inputs, ExposureResults& results) {
    if (!HasChronicResults(inputs)) {
        for (int i : {0, 1, 2, 3, 6, 7, 8, 9})
            results[i] = kNotApplicable;
    } else {
        results[6] = results[7] = inputs.YEARSLIFETIME * 365;
        results[8] = results[9] = inputs.AveragingTimeAdd * 365;
    }
    results[10] = results[11] = inputs.AveragingTimeAcute;
    results[12] = inputs.BODYWEIGHT;
    results[13] = inputs.EVENTSPERYEAR;
    results[14] = inputs.YEARSOFUSE;
    results[15] = inputs.INHALRATEDURINGUSE;
}

}  // namespace

bool RunExposureModel(const ExposureInputs& inputs, ExposureResults& results,
                      const std::string& workingFolder) {
    forms::Hourglass hourglass;
    // Passes write to a copy, so a pass that fails leaves the caller's results as they were.
    // Results are replaced only after both passes and FinishResults succeed.
    ExposureResults work = results;
    // Children get only the high-end pass, unless the scenario is the user's own.
    for (int pass = HasChronicResults(inputs) ? 1 : 2; pass <= 2; ++pass) {
        if (!RunPass(inputs, pass, work, workingFolder))
            return false;
    }
    FinishResults(inputs, work);
    results = work;
    return true;
}

// Marks entries 0 to 11 and the mass inhaled per event as N/A; the dermal entries from 17 on are
// left untouched.
void MarkInhalationNotAssessed(ExposureResults& results) {
    for (int i = kInhalationLadd; i <= 11; ++i)
        results[i] = kNotApplicable;
    results[kMassInhaledPerEvent] = kNotApplicable;
}

// The same run on the program's shared case, results and working folder.
bool RunExposureModel() {
    return RunExposureModel(*CaseInputs, *CaseResults, WorkingFolder);
}

}  // namespace consumer
