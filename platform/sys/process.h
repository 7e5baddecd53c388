// Starting another program and waiting for it, with an optional time limit.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sys {

struct ProcessRequest {
    std::string program;                 // system path; a .bat runs as a shell script
    std::vector<std::string> arguments;  // passed as they are
    std::string workingFolder;           // empty: the current working folder
    int timeoutMs = -1;                  // below 0: wait without limit
};

struct ProcessResult {
    enum class Outcome { Finished, TimedOut, StartFailed };
    Outcome outcome = Outcome::StartFailed;
    int exitCode = -1;    // exit status when Finished; -1 when ended by a signal
    std::string message;  // why it could not start, or how it ended
    bool Finished() const { return outcome == Outcome::Finished; }
};

// The file that would run for a program path: the path itself when it exists, else, for a
// name ending in ".exe", the same name without the extension. Empty when neither exists.
std::string ResolveProgram(const std::string& program);

// Called repeatedly while waiting; the user interface installs one that keeps windows painted
// without taking input.
void SetWaitTick(std::function<void()> tick);
// Called once when a wait ends, however it ends; the user interface installs one that drops the
// input made during the wait rather than carrying it out afterwards.
void SetWaitEnd(std::function<void()> end);

// Gives every program started and waited for these environment entries ("NAME=value") on top of
// this program's own environment, asked for at each start; the user interface installs one that
// names the window that waits.
void SetChildEnvironment(std::function<std::vector<std::string>()> entries);

// Starts the program in its own process group and waits for it. When the time limit passes,
// the whole process group is ended and the result says TimedOut.
ProcessResult RunProgram(const ProcessRequest& request);

}  // namespace sys
