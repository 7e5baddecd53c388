// The exchange with the consumer model: nyrinput.txt out, the model run, nyrout.txt back.
#include "shell/consumer_exchange.h"

#include <sstream>
#include <vector>

#include "platform/exchange/consumer_ranges.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/text.h"
#include "scenario/globals.h"

namespace {

const char* kNyrInput = "nyrinput.txt";
const char* kNyrOutput = "nyrout.txt";

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream stream(text);
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A refused line is quoted by its start only: a message box sized to a line of a million
// characters takes minutes to lay out and has its OK out of sight.
constexpr size_t kLongestQuote = 40;

// The line in quotes, cut after kLongestQuote bytes (at the start of a character) with "..."
// to mark the cut; control bytes and bytes that are no UTF-8 text are shown as '?'.
std::string Quoted(const std::string& line) {
    std::string shown;
    size_t at = 0;
    while (at < line.size() && at < kLongestQuote) {
        const size_t length = sys::Utf8SequenceLength(line, at);
        const unsigned char first = static_cast<unsigned char>(line[at]);
        const bool text = length > 1 || (first >= 0x20 && first < 0x7F);
        shown += text ? line.substr(at, length) : "?";
        at += length;
    }
    return "\"" + shown + (at < line.size() ? "...\"" : "\"");
}

bool ReadNumberLine(const std::vector<std::string>& lines, size_t index, double& value,
                    std::string& error) {
    if (sys::ParseDouble(lines[index], value))
        return true;
    error = "line " + std::to_string(index + 1) + " holds no number: " + Quoted(lines[index]);
    return false;
}

std::string LeftTrimmed(const std::string& text) {
    std::string::size_type start = text.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : text.substr(start);
}

// The consumer model hands back only a product name its case table holds whole: characters of
// Windows-1252, at most this many stored bytes.
constexpr size_t kProductNameWidth = 30;

bool ReadProductName(const std::string& line, std::string& name, std::string& error) {
    const std::string stored = sys::Utf8ToCp1252(line);
    if (sys::Cp1252ToUtf8(stored) != line) {
        error = "line 2 holds a product name with characters the consumer model has no place for";
        return false;
    }
    if (stored.size() > kProductNameWidth) {
        error = "line 2 holds a product name longer than " + std::to_string(kProductNameWidth) +
                " characters";
        return false;
    }
    name = LeftTrimmed(line);
    return true;
}

// A line's value and the range the consumer model runs it in.
struct ConsumerLine {
    size_t line;
    const char* what;
    double ConsumerCaseReturn::*field;
    const exchange::ConsumerRange& range;
};

std::string LineValue(const ConsumerLine& line, double value) {
    return "line " + std::to_string(line.line) + " holds the " + line.what + " " +
           sys::Format("%g", value);
}

// A value the model needs only for some products (the inhalation rate for those breathed in, the
// surface areas for those on the skin) may be 0: for the other products the model hands back what
// it was sent, and a case may have sent 0.
bool WithinConsumerRange(const ConsumerLine& line, double value, std::string& error) {
    const exchange::ConsumerRange& range = line.range;
    if (!exchange::AboveLowest(range, value, true) || value > range.most) {
        error =
            LineValue(line, value) + ", outside what the consumer model takes (" +
            (range.zeroWhenUnused ? "0 or more" : "greater than 0") +
            (range.most != exchange::kNoMost ? sys::Format(" and at most %g", range.most) : "") +
            ")";
        return false;
    }
    if (exchange::TooLarge(range, value)) {
        error = LineValue(line, value) + ", which the consumer model refuses as too large";
        return false;
    }
    return true;
}

bool WithinConsumerRanges(const ConsumerCaseReturn& values, std::string& error) {
    const ConsumerLine lines[] = {
        {3, "central tendency weight fraction", &ConsumerCaseReturn::wtFracMed,
         exchange::kWeightFraction},
        {4, "high-end weight fraction", &ConsumerCaseReturn::wtFrac90, exchange::kWeightFraction},
        {5, "body weight", &ConsumerCaseReturn::bw, exchange::kBodyWeight},
        {6, "inhalation rate after use", &ConsumerCaseReturn::inhale, exchange::kInhalationRate},
        {7, "averaging time (cancer)", &ConsumerCaseReturn::cancerAt,
         exchange::kChronicAveragingTime},
        {8, "body surface area ratio", &ConsumerCaseReturn::saBody, exchange::kSurfaceAreaRatio},
        {9, "hands surface area ratio", &ConsumerCaseReturn::saHand, exchange::kSurfaceAreaRatio},
        {10, "exposure duration", &ConsumerCaseReturn::edKiv, exchange::kExposureDuration},
    };
    for (const ConsumerLine& line : lines) {
        if (!WithinConsumerRange(line, values.*line.field, error))
            return false;
    }
    // The exposure lasts at most the averaging time it is spread over.
    if (values.edKiv > values.cancerAt) {
        error = sys::Format(
            "line 10 holds the exposure duration %g, outside what the consumer "
            "model takes (greater than 0 and at most %g)",
            values.edKiv, values.cancerAt);
        return false;
    }
    if (values.wtFrac90 < values.wtFracMed) {
        error = sys::Format(
            "line 4 holds the high-end weight fraction %g, below the central "
            "tendency weight fraction %g",
            values.wtFrac90, values.wtFracMed);
        return false;
    }
    return true;
}

ConsumerRunOutcome Failed(const std::string& error, const std::string& caption = "Error") {
    ConsumerRunOutcome outcome;
    outcome.error = error;
    outcome.errorCaption = caption;
    return outcome;
}

// ": " and why the file could not be written, when the disk or the failed write tells it.
std::string WithCause(const std::string& path) {
    const std::string cause = sys::WriteProblem(path);
    return cause.empty() ? "" : ": " + cause;
}

}  // namespace

std::string FormatNyrInput(const ConsumerCaseInput& in) {
    std::string text;
    text += in.caseNum + "\n";
    text += in.chemName + "\n";
    text += sys::Format("%g\n", in.wtFracMed);
    text += sys::Format("%g\n", in.wtFrac90);
    text += sys::Format("%f\n", in.mw);
    text += sys::Format("%f\n", in.vp);
    text += sys::Format("%f\n", in.bw);
    text += sys::Format("%f\n", in.inhale);
    text += sys::Format("%f\n", in.cancerAt);
    text += sys::Format("%d\n", in.popNum + 1);
    text += sys::Format("%d\n", in.kivScen);
    text += in.wordPerfect ? "wp\n" : "word\n";
    text += sys::Format("%f\n", in.saBody);
    text += sys::Format("%f\n", in.saHand);
    text += sys::Format("%f\n", in.edKiv);
    text += in.prodName + "\n";
    return text;
}

std::optional<ConsumerCaseReturn> ParseNyrOutput(const std::string& text, std::string& error) {
    if (text.size() > exchange::kLongestConsumerAnswer) {
        error = "it is longer than any answer of the consumer model (more than " +
                std::to_string(exchange::kLongestConsumerAnswer / 1024) + " KB)";
        return std::nullopt;
    }
    std::vector<std::string> lines = SplitLines(text);
    if (lines.size() < 10) {
        error = "it holds " + std::to_string(lines.size()) + " lines where 10 are needed";
        return std::nullopt;
    }
    ConsumerCaseReturn values;
    long scenario = 0;
    if (!sys::ParseLong(lines[0], scenario)) {
        error = "line 1 holds no scenario number: " + Quoted(lines[0]);
        return std::nullopt;
    }
    if (scenario < 0 || scenario > kLastConsumerScenario) {
        error = "line 1 holds the scenario number " + std::to_string(scenario) +
                ", outside what the consumer model takes (0 to " +
                std::to_string(kLastConsumerScenario) + ")";
        return std::nullopt;
    }
    values.kivScen = static_cast<int>(scenario);
    if (!ReadProductName(lines[1], values.prodName, error))
        return std::nullopt;
    double* numbers[] = {&values.wtFracMed, &values.wtFrac90, &values.bw,     &values.inhale,
                         &values.cancerAt,  &values.saBody,   &values.saHand, &values.edKiv};
    for (size_t i = 0; i < 8; ++i) {
        if (!ReadNumberLine(lines, i + 2, *numbers[i], error))
            return std::nullopt;
    }
    if (!WithinConsumerRanges(values, error))
        return std::nullopt;
    return values;
}

std::string ConsumerLauncherPath() {
    return sys::NativePath(ProgramFolder + "\\kiv\\kiv32.bat");
}

// The answer of an earlier run is removed first, so that a model that writes nothing can never
// hand back stale values.
ConsumerRunOutcome ExchangeWithConsumerModel(const std::string& program,
                                             const ConsumerCaseInput& input) {
    std::string folder = sys::FolderPart(sys::NativePath(program));
    std::string inputFile = sys::JoinPath(folder, kNyrInput);
    std::string outputFile = sys::JoinPath(folder, kNyrOutput);
    if (!sys::WriteWholeFile(inputFile, FormatNyrInput(input)))
        return Failed("The case could not be written to " + inputFile + WithCause(inputFile) + ".");
    if (!sys::DeleteFile(outputFile)) {
        return Failed("The old results file " + outputFile + " could not be removed.");
    }
    sys::ProcessRequest request;
    request.program = program;
    request.arguments = {"nyr"};
    request.workingFolder = folder;
    sys::ProcessResult run = sys::RunProgram(request);
    sys::SetWorkingFolder(ProgramFolder);
    if (run.outcome == sys::ProcessResult::Outcome::StartFailed) {
        return Failed("The consumer model could not be started:\n" + run.message,
                      "File execution error.");
    }
    // A byte past the longest answer is enough to refuse a longer file: it is never read whole.
    std::optional<std::string> text =
        sys::ReadFileStart(outputFile, exchange::kLongestConsumerAnswer + 1);
    if (!text) {
        std::string how =
            run.exitCode == 0 ? "" : " It ended with code " + std::to_string(run.exitCode) + ".";
        // The model's own failure is not handed over; what the folder shows now is told.
        return Failed("The consumer model ended without returning the case (" + outputFile +
                      " was not written" + WithCause(outputFile) + ")." + how +
                      "\nNothing was saved.");
    }
    std::string error;
    std::optional<ConsumerCaseReturn> values = ParseNyrOutput(*text, error);
    if (!values) {
        return Failed("The consumer model's answer " + outputFile + " could not be read: " + error +
                      ".\nNothing was saved.");
    }
    ConsumerRunOutcome outcome;
    outcome.returned = true;
    outcome.values = *values;
    return outcome;
}
