// The files exchanged with the downwind predictor: the request chimra.in, the answer chimra.out,
// and starting the predictor in its folder.
#pragma once

#include <optional>
#include <string>

// The predictor's folder: its program path up to, without, the last backslash (or slash),
// trimmed. "C:\x\chimramn.exe" gives "C:\x".
std::string PredictorFolder(const std::string& programPath);

// The two exchange files in the predictor's folder, as system paths.
std::string PredictorRequestPath(const std::string& folder);
std::string PredictorAnswerPath(const std::string& folder);

// Writes chimra.in: the release key on one line. False when it cannot be written.
bool WritePredictorRequest(const std::string& folder, const std::string& releaseKey);
// Writes chimra.out as the two lines "0.00" that are no complete answer, so that an answer read
// after the run can only be one the predictor wrote during it. False when it cannot be written.
bool ResetPredictorAnswer(const std::string& folder);

// One complete answer of the predictor.
struct PredictorAnswer {
    double StackAnnual = 0;        // mg/m3, IREL_DOWN
    double StackMax24Hour = 0;     // mg/m3, ACUTE_CONC
    double FugitiveAnnual = 0;     // mg/m3, IREL_DOWNF
    double FugitiveMax24Hour = 0;  // mg/m3, ACUTECONCF
    bool Downwash = false;         // line 5 is exactly "true"
    std::string MetClass;          // line 6, whole (at most 200 characters)
    int StabilityClass = 0;        // 0 to 5 for the letters A to F
};

// The most a concentration in air can be, in mg/m3: the density of air itself (about 1.2 kg/m3).
inline constexpr double kMostAirConcentration = 1.2e6;

// Reads the text of chimra.out. A complete answer has seven lines: four numbers, the downwash
// word, a non-empty met class text and a stability class that is one letter A to F; the first
// token of a line is what counts, except for the met class. Each concentration is finite, not
// negative and at most kMostAirConcentration. Anything else gives nullopt, and `fault` (when
// given) says what is wrong, as words that follow the file's name ("holds ...", "is not ...").
std::optional<PredictorAnswer> ParsePredictorAnswer(const std::string& text,
                                                    std::string* fault = nullptr);
// Reads chimra.out of the folder; nullopt when it is missing or refused above. The message (when
// given) then names the file and says why.
std::optional<PredictorAnswer> ReadPredictorAnswer(const std::string& folder,
                                                   std::string* message = nullptr);

// How a run of the predictor ended. Only a run that finished (ended by itself with exit status
// 0) leaves an answer of its own in chimra.out: one that was stopped or failed may have left the
// answer it wrote when it started.
struct PredictorRunEnd {
    bool started = false;
    bool finished = false;
    std::string message;  // why it could not be started, or how it ended
};

// Starts the predictor with no arguments in its folder and waits for it without a time limit.
PredictorRunEnd RunPredictorProgram(const std::string& programPath, const std::string& folder);
