// Running a shell command from a test and taking what it writes to its standard output.
#pragma once

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

// A command run to its end.
struct CommandRun {
    bool started = false;  // the shell could be started
    int status = -1;       // the wait status pclose gives; -1 when the shell never started
    std::string output;    // its standard output, byte for byte
};

// Runs the command through the shell and reads its standard output to the end.
inline CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    run.started = true;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    run.status = ::pclose(pipe);
    return run;
}

// What the command writes to its standard output; "" when it cannot be started.
inline std::string CommandOutput(const std::string& command) {
    return RunCommand(command).output;
}

// What the command writes to its standard output; a failure of the test, showing the command and
// what it wrote, when it cannot be started or does not exit with 0.
inline std::string CheckedCommandOutput(const std::string& command) {
    const CommandRun run = RunCommand(command);
    EXPECT_EQ(run.status, 0) << command << "\n" << run.output;
    return run.output;
}

// The command's exit code; -1 when it did not end by itself.
inline int ExitCode(const CommandRun& run) {
    return run.started && WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
}

// The output's lines, each without its newline; a last line with no newline is not whole and is
// left out.
inline std::vector<std::string> OutputLines(const std::string& output) {
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = output.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(output.substr(at, end - at));
    return lines;
}

}  // namespace test_support
