// The files exchanged with the downwind predictor: the request chimra.in, the answer chimra.out,
// and starting the predictor in its folder.
#include "releases/predictor_exchange.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/text.h"

namespace {

// The met class line is cut to its first 200 characters.
constexpr size_t kMetClassLength = 200;

// Drops one trailing carriage return, so CRLF and LF files give the same lines. A last line
// without a newline is still kept, and empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The first whitespace-separated word; a blank line gives an empty string.
std::string FirstToken(const std::string& line) {
    std::istringstream in(line);
    std::string token;
    in >> token;
    return token;
}

// The line's first token as a number. "inf", "nan" and a value beyond the range of a double are
// read as what they are, so that the refusal of the answer can name them.
std::optional<double> NumberLine(const std::string& line) {
    std::string token = FirstToken(line);
    if (token.empty())
        return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(token.c_str(), &end);
    // The whole token must be a number: "1.5x" is refused, while "1.5 mg/m3" is read as 1.5
    // because only the first token counts.
    if (end != token.c_str() + token.size())
        return std::nullopt;
    return value;
}

constexpr const char* kConcentrationNames[4] = {"stack annual", "stack maximum 24-hour",
                                                "fugitive annual", "fugitive maximum 24-hour"};

// What is wrong with a concentration of the answer, "" when nothing is: a release row can only
// take one that air can hold.
std::string ConcentrationFault(const char* name, double value) {
    // The finiteness test comes first because every comparison with NaN is false, so a NaN would
    // pass both range checks below.
    if (!std::isfinite(value))
        return sys::Format("holds a %s concentration that is not a finite number (%g)", name,
                           value);
    if (value < 0)
        return sys::Format("holds a negative %s concentration (%g mg/m3)", name, value);
    if (value > kMostAirConcentration)
        return sys::Format(
            "holds a %s concentration of %g mg/m3, more than air can hold (%.1E mg/m3, the "
            "density of air)",
            name, value, kMostAirConcentration);
    return "";
}

// Sets the fault, when one is asked for, and gives no answer.
std::optional<PredictorAnswer> Refused(std::string* fault, const std::string& why) {
    if (fault)
        *fault = why;
    return std::nullopt;
}

// Exactly one capital letter A to F: "C" gives 2, while "c" or "AB" is refused.
std::optional<int> StabilityLine(const std::string& line) {
    std::string token = FirstToken(line);
    if (token.size() != 1 || token[0] < 'A' || token[0] > 'F')
        return std::nullopt;
    return token[0] - 'A';
}

}  // namespace

std::string PredictorFolder(const std::string& programPath) {
    std::string::size_type slash = programPath.find_last_of("\\/");
    if (slash == std::string::npos)
        return "";
    return sys::Trim(programPath.substr(0, slash));
}

std::string PredictorRequestPath(const std::string& folder) {
    // Both exchange paths are joined with a backslash, whichever separator PredictorFolder found.
    return folder + "\\chimra.in";
}

std::string PredictorAnswerPath(const std::string& folder) {
    return folder + "\\chimra.out";
}

bool WritePredictorRequest(const std::string& folder, const std::string& releaseKey) {
    return sys::WriteWholeFile(PredictorRequestPath(folder), releaseKey + "\n");
}

bool ResetPredictorAnswer(const std::string& folder) {
    return sys::WriteWholeFile(PredictorAnswerPath(folder), "0.00\n0.00\n");
}

std::optional<PredictorAnswer> ParsePredictorAnswer(const std::string& text, std::string* fault) {
    const std::string incomplete = "is not a complete answer";
    std::vector<std::string> lines = SplitLines(text);
    // Missing lines, an unreadable number, a blank met class and a bad stability letter all give
    // the same "incomplete" fault. The concentration ranges are only judged on an otherwise
    // complete answer, and lines after the seventh are ignored.
    if (lines.size() < 7)
        return Refused(fault, incomplete);
    double values[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        std::optional<double> value = NumberLine(lines[i]);
        if (!value)
            return Refused(fault, incomplete);
        values[i] = *value;
    }
    std::string metClass = lines[5].substr(0, kMetClassLength);
    std::optional<int> stability = StabilityLine(lines[6]);
    if (sys::Trim(metClass).empty() || !stability)
        return Refused(fault, incomplete);
    for (size_t i = 0; i < 4; ++i) {
        if (std::string why = ConcentrationFault(kConcentrationNames[i], values[i]); !why.empty())
            return Refused(fault, why);
    }
    PredictorAnswer answer;
    answer.StackAnnual = values[0];
    answer.StackMax24Hour = values[1];
    answer.FugitiveAnnual = values[2];
    answer.FugitiveMax24Hour = values[3];
    // The downwash line is not checked: any first token other than "true" reads as false.
    answer.Downwash = FirstToken(lines[4]) == "true";
    answer.MetClass = metClass;
    answer.StabilityClass = *stability;
    return answer;
}

std::optional<PredictorAnswer> ReadPredictorAnswer(const std::string& folder,
                                                   std::string* message) {
    const std::string path = PredictorAnswerPath(folder);
    // This fault stands when the file can't be read; a parse that refuses the text replaces it.
    std::string fault = "could not be read";
    std::optional<PredictorAnswer> answer;
    if (std::optional<std::string> text = sys::ReadWholeFile(path))
        answer = ParsePredictorAnswer(*text, &fault);
    if (!answer && message)
        *message = "The downwind predictor's answer " + sys::NativePath(path) + " " + fault + ".";
    return answer;
}

PredictorRunEnd RunPredictorProgram(const std::string& programPath, const std::string& folder) {
    sys::ProcessRequest request;
    request.program = programPath;
    request.workingFolder = folder;
    sys::ProcessResult result = sys::RunProgram(request);
    PredictorRunEnd end;
    // A start failure leaves started and finished false and uses the process's own message when it
    // gives one.
    if (result.outcome == sys::ProcessResult::Outcome::StartFailed) {
        end.message = result.message.empty() ? "it could not be started" : result.message;
        return end;
    }
    end.started = true;
    // A run counts as finished only when it ended by itself with exit status 0. A positive status
    // is named in the message; any other ending uses the process's own message after "it".
    end.finished = result.Finished() && result.exitCode == 0;
    if (result.exitCode > 0)
        end.message = "it ended with exit status " + std::to_string(result.exitCode);
    else
        end.message = "it " + result.message;
    return end;
}
