// Running the dispersion model for every source and averaging case of a release.
#include "predictor/model_run.h"

#include <cstdio>
#include <memory>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/text.h"
#include "predictor/model_deck.h"
#include "predictor/model_output.h"

namespace {

// Deleter for the run log: closing happens when RunModelSet returns, on every path, and a null
// pointer is never passed to it by unique_ptr.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using LogFile = std::unique_ptr<std::FILE, FileCloser>;

// A null log writes nothing, so the runs go on when badmessages could not be opened.
void LogLine(std::FILE* log, const std::string& text) {
    if (log)
        std::fprintf(log, "%s\n", text.c_str());
}

// Picks one of the four fields; any source other than Stack lands in the fugitive pair.
double& Slot(AirConcentrations& c, Source source, Averaging averaging) {
    if (source == Source::Stack)
        return averaging == Averaging::Annual ? c.stackAnnual : c.stack24Hour;
    return averaging == Averaging::Annual ? c.fugitiveAnnual : c.fugitive24Hour;
}

// Starts the model and reads its listing; false with the reason when the run failed. A stale
// listing is removed first, so only this run's listing is read.
bool RunOnce(const ModelRunSettings& settings, std::FILE* log, double& value, std::string& reason) {
    std::string modelFolder = sys::JoinPath(settings.folder, "plumo3");
    std::string listingPath = sys::JoinPath(modelFolder, "plumo.out");
    sys::DeleteFile(listingPath);
    sys::ProcessRequest request;
    request.program = sys::JoinPath(modelFolder, "plumos.bat");
    request.workingFolder = modelFolder;
    request.timeoutMs = settings.timeoutMs;
    sys::ProcessResult run = sys::RunProgram(request);
    LogLine(log, sys::NativePath(listingPath));
    if (run.outcome == sys::ProcessResult::Outcome::StartFailed)
        reason = "the model could not be started: " + run.message;
    else if (run.outcome == sys::ProcessResult::Outcome::TimedOut)
        reason = "the model did not finish: " + run.message;
    std::optional<std::string> listing = sys::ReadWholeFile(listingPath);
    // A missing listing is only the reason when the process itself did not already fail, so the
    // first cause found is the one reported.
    if (reason.empty() && !listing)
        reason = "the model wrote no plumo.out";
    if (!reason.empty()) {
        LogLine(log, reason);
        LogLine(log, "failed");
        return false;
    }
    std::optional<ModelOutput> output = ParseModelOutput(*listing, &reason);
    if (!output) {
        // The model's own word on a deck it refused says more than a missing result line.
        std::string complaint = ModelComplaint(*listing);
        if (!complaint.empty())
            reason = complaint;
        LogLine(log, reason);
        LogLine(log, "failed");
        return false;
    }
    LogLine(log, output->resultLine);
    value = output->concentration;
    // The value is logged before averaging factors, as the model gave it.
    LogLine(log, sys::Format("%.5f", value));
    return true;
}

// Why the model's input deck could not be written, with the cause where the disk or the failed
// write tells it.
std::string ModelInputFailure(const std::string& folder) {
    const std::string cause = sys::WriteProblem(sys::JoinPath(folder, "plumo3.dat"));
    return "plumo3.dat could not be written" + (cause.empty() ? "" : ": " + cause);
}

std::string RunName(Source source, Averaging averaging) {
    return std::string(source == Source::Stack ? "Stack" : "Fugitive") +
           (averaging == Averaging::Annual ? " source, annual average"
                                           : " source, maximum 24-hour average");
}

}  // namespace

bool RunsStack(const ReleaseInputs& r) {
    return HasStack(r);
}

// Example: a stack release without a fugitive one runs only the stack; a release with neither runs
// only the fugitive source.
bool RunsFugitive(const ReleaseInputs& r) {
    return !HasStack(r) || HasFugitive(r);
}

// The copy keeps blanks for a source that does not run, since its defaults are never applied.
ReleaseInputs WithDeckDefaults(ReleaseInputs r) {
    if (RunsStack(r))
        ApplyDeckDefaults(r, Source::Stack);
    if (RunsFugitive(r))
        ApplyDeckDefaults(r, Source::Fugitive);
    return r;
}

ModelSetOutcome RunModelSet(const ReleaseInputs& release, const ModelRunSettings& settings) {
    ModelSetOutcome outcome;
    // Opened for writing, so each set truncates the last; after a submit of up to four sets the
    // log holds the last set's lines only.
    LogFile log(sys::OpenFile(sys::JoinPath(settings.folder, "badmessages"), "w"));
    std::string modelFolder = sys::JoinPath(settings.folder, "plumo3");
    // Runs go annual stack, annual fugitive, 24-hour stack, 24-hour fugitive, so the failure
    // reported is the first in that order.
    for (Averaging averaging : {Averaging::Annual, Averaging::Max24Hour}) {
        for (Source source : {Source::Stack, Source::Fugitive}) {
            if (source == Source::Stack ? !RunsStack(release) : !RunsFugitive(release))
                continue;
            std::string reason;
            double value = 0;
            // When the deck cannot be written the model is not started and the slot keeps 0.
            if (!WriteModelInput(settings.folder, release, source, averaging))
                reason = ModelInputFailure(settings.folder);
            else if (RunOnce(settings, log.get(), value, reason))
                Slot(outcome.concentrations, source, averaging) = value;
            // The listing copy is kept after each case, whether it succeeded or not.
            KeepRunCopy(settings.folder, sys::JoinPath(modelFolder, "plumo.out"),
                        RunCopyName("badoutput", source, averaging));
            // Only the first failure is kept; later cases still run and fill their slots.
            if (!reason.empty() && outcome.ok) {
                outcome.ok = false;
                outcome.failure = RunName(source, averaging) + ": " + reason;
            }
        }
    }
    return outcome;
}

// Example: a model value of 100 gives a stack annual of 8, a stack 24-hour of 40 and a fugitive
// 24-hour of 100.
AirConcentrations ApplyAveragingFactors(const AirConcentrations& model) {
    AirConcentrations c;
    c.stackAnnual = model.stackAnnual * 0.08;
    c.stack24Hour = model.stack24Hour * 0.4;
    c.fugitiveAnnual = model.fugitiveAnnual * 0.08;
    c.fugitive24Hour = model.fugitive24Hour;
    return c;
}

SubmitOutcome RunSubmit(const ReleaseInputs& release, const ModelRunSettings& settings) {
    SubmitOutcome outcome;
    // At most two pairs: the second pair runs only when the first did not succeed, so setsRun ends
    // at 2 or 4, and each pair overwrites the outcome of the one before.
    for (int pair = 0; pair < 2 && !outcome.ok; ++pair) {
        bool ok = true;
        std::string failure;
        ModelSetOutcome set;
        for (int i = 0; i < 2; ++i) {
            set = RunModelSet(release, settings);
            // Taken only while ok is still true, so it is the first failed set of the pair.
            if (!set.ok && ok)
                failure = set.failure;
            ok = ok && set.ok;
            ++outcome.setsRun;
        }
        outcome.ok = ok;
        outcome.failure = failure;
        // Both sets of a pair run; the concentrations come from the second set of the pair,
        // including sources it did not run, which stay 0.
        outcome.concentrations = ApplyAveragingFactors(set.concentrations);
    }
    return outcome;
}
