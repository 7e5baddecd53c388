// Running a built program from a test, offscreen, and taking what it wrote.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <map>
#include <string>

namespace test_support {

// A program run: whether it started and ended by itself within the wait, how, and what it wrote.
struct ProgramRun {
    bool started = false;
    bool ended = false;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    std::string output;
    std::string errors;
};

// This process's environment for a program started from a test: offscreen, with the variables.
inline QProcessEnvironment OffscreenEnvironment(
    const std::map<std::string, std::string>& variables) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    for (const auto& [name, value] : variables)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    return environment;
}

// Starts the program in the working folder with the variables added to an offscreen environment
// and waits up to two minutes for its end; a program still running then is killed.
inline ProgramRun RunProgram(const std::string& program, const std::string& workingFolder,
                             const std::map<std::string, std::string>& variables) {
    QProcess process;
    process.setProcessEnvironment(OffscreenEnvironment(variables));
    process.setWorkingDirectory(QString::fromStdString(workingFolder));
    process.start(QString::fromStdString(program), {});
    ProgramRun run;
    run.started = process.waitForStarted(10000);
    if (!run.started)
        return run;
    run.ended = process.waitForFinished(120000);
    if (!run.ended)
        process.kill();
    run.exitStatus = process.exitStatus();
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput().toStdString();
    run.errors = process.readAllStandardError().toStdString();
    return run;
}

}  // namespace test_support
