// Starts the real predictor offscreen in a folder laid out as the main program leaves it
// (chimra.in, data.drv, the scenario table, plumo3/ with the stand-in model), lets it run the
// model once and return (OMBRIX_CLOSE_AFTER_START, OMBRIX_SUBMIT_BEFORE_CLOSE), or kills it in
// the middle of that.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/sys/files.h"
#include "platform/sys/text.h"
#include "predictor/exchange.h"
#include "tests/predictor/scenario_fixture.h"
#include "tests/predictor/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string kPredictor = std::string(OMBRIX_PROGRAM_DIR) + "/chimramn";

// The variables of a predictor run that closes itself 100 ms after start, submitting first
// when asked.
std::map<std::string, std::string> PredictorVariables(bool submit) {
    std::map<std::string, std::string> variables = {{"OMBRIX_CLOSE_AFTER_START", "100"}};
    if (submit)
        variables["OMBRIX_SUBMIT_BEFORE_CLOSE"] = "1";
    return variables;
}

void StartPredictor(QProcess& program, const std::string& folder, bool submit) {
    program.setProcessEnvironment(test_support::OffscreenEnvironment(PredictorVariables(submit)));
    program.setWorkingDirectory(QString::fromStdString(folder));
    program.start(QString::fromStdString(kPredictor), {});
}

test_support::ProgramRun RunPredictor(const std::string& folder, bool submit) {
    return test_support::RunProgram(kPredictor, folder, PredictorVariables(submit));
}

TEST(PredictorProgramTest, RunsTheStandInModelAndHandsTheResultsBack) {
    TempFolder folder;
    MakeScenarioTable(folder.path(), {ReleaseRow("P-1,1", {{"LAND_USE", "Rural"}})});
    ASSERT_TRUE(sys::WriteWholeFile(folder / "data.drv", folder.path() + "/\n"));
    ASSERT_TRUE(sys::WriteWholeFile(folder / "chimra.in", "P-1,1\n"));
    fs::copy(fs::path(OMBRIX_PROGRAM_DIR) / "plumo3", folder / "plumo3");

    const test_support::ProgramRun f = RunPredictor(folder.path(), true);
    ASSERT_TRUE(f.ended) << f.output << f.errors;
    EXPECT_EQ(f.exitCode, 0) << f.errors;
    EXPECT_NE(f.output.find("window shown: Ombrix 2014 Downwind Concentration Predictor"),
              std::string::npos)
        << f.output << f.errors;
    std::optional<ChimraAnswer> answer =
        ParseChimraOut(sys::ReadWholeFile(folder / "chimra.out").value_or(""));
    ASSERT_TRUE(answer);
    EXPECT_GT(answer->concentrations.stackAnnual, 0);
    EXPECT_GT(answer->concentrations.fugitive24Hour, 0);
    EXPECT_EQ(answer->metClass, "Full");
    // The caller gets exactly the results the row holds.
    EXPECT_TRUE(AnswerMatchesRow(folder.path(), "P-1,1"));
    std::vector<std::string> log;
    ASSERT_TRUE(sys::ReadTextLines(folder / "badmessages", log));
    EXPECT_EQ(log.size(), 12u);
}

// The stack height and the four concentrations of a release row, as dbfread reads them (a blank
// number is null).
struct RowSeen {
    std::string stackHeight;
    std::string concentrations;
};

RowSeen ReadRowWithDbfread(const std::string& folder, const std::string& key) {
    const std::string line = RowByDbfread(folder, key);
    QJsonObject row = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
    if (row.isEmpty()) {
        ADD_FAILURE() << "no row " << key << ": " << line;
        return {};
    }
    auto text = [&row](const char* field) {
        return row[field].isNull() ? std::string("null")
                                   : sys::Format("%.17g", row[field].toDouble());
    };
    return {text("STK_HT"), text("IREL_DOWN") + " " + text("ACUTE_CONC") + " " +
                                text("IREL_DOWNF") + " " + text("ACUTECONCF")};
}

// The release's row before a submit: no stack height (the form shows 10 m) and results that
// were not computed for 10 m.
void PrepareKillFolder(const std::string& folder) {
    MakeScenarioTable(folder, {ReleaseRow("P-1,1", {{"LAND_USE", "Rural"},
                                                    {"IREL_DOWN", "0.5"},
                                                    {"ACUTE_CONC", "0.25"},
                                                    {"IREL_DOWNF", "0.125"},
                                                    {"ACUTECONCF", "0.0625"}})});
    ASSERT_TRUE(sys::WriteWholeFile(folder + "/data.drv", folder + "/\n"));
    ASSERT_TRUE(sys::WriteWholeFile(folder + "/chimra.in", "P-1,1\n"));
    fs::copy(fs::path(OMBRIX_PROGRAM_DIR) / "plumo3", fs::path(folder) / "plumo3");
}

// Waits until the predictor prints the line; false when it ended first.
bool WaitForLine(QProcess& program, const std::string& line) {
    std::string output;
    while (output.find(line) == std::string::npos) {
        if (program.state() != QProcess::Running && program.bytesAvailable() == 0)
            return false;
        program.waitForReadyRead(100);
        output += program.readAllStandardOutput().toStdString();
    }
    return true;
}

// The predictor killed at moments spread over a whole submit: the row holds either its old
// inputs with their old results, or the new inputs with no results or with the results computed
// for them; never the new inputs beside the old results.
TEST(PredictorProgramTest, AKilledSubmitNeverLeavesInputsBesideResultsOfOtherInputs) {
    const RowSeen before{"null", "0.5 0.25 0.125 0.0625"};
    TempFolder whole;
    PrepareKillFolder(whole.path());
    // How long a whole submit takes: it starts right after the window is shown.
    QProcess reference;
    StartPredictor(reference, whole.path(), true);
    ASSERT_TRUE(reference.waitForStarted(10000));
    ASSERT_TRUE(WaitForLine(reference, "window shown"));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitForLine(reference, "submitted"));
    const qint64 submitMs = clock.elapsed();
    ASSERT_TRUE(reference.waitForFinished(120000));
    ASSERT_EQ(reference.exitCode(), 0);
    const RowSeen after = ReadRowWithDbfread(whole.path(), "P-1,1");
    ASSERT_EQ(after.stackHeight, "10");
    ASSERT_NE(after.concentrations, before.concentrations);
    const std::string cleared = "0 0 0 0";

    const int kills = 16;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        TempFolder folder;
        PrepareKillFolder(folder.path());
        QProcess program;
        StartPredictor(program, folder.path(), true);
        ASSERT_TRUE(program.waitForStarted(10000));
        ASSERT_TRUE(WaitForLine(program, "window shown"));
        QThread::msleep(static_cast<unsigned long>(submitMs * kill / kills));
        ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        program.waitForFinished(10000);

        const RowSeen row = ReadRowWithDbfread(folder.path(), "P-1,1");
        if (row.stackHeight == before.stackHeight) {
            EXPECT_EQ(row.concentrations, before.concentrations);
        } else {
            EXPECT_EQ(row.stackHeight, after.stackHeight);
            EXPECT_TRUE(row.concentrations == cleared || row.concentrations == after.concentrations)
                << row.concentrations;
        }
    }
}

// The predictor killed at each of its writes to the table in turn (strace stops it with SIGKILL
// as it enters its n-th pwrite, before the bytes reach the file), up to a run with no write left
// to kill at: the row holds either its old inputs with their old results or the new inputs with
// the results computed for them.
TEST(PredictorProgramTest, KilledAtEveryWriteOfASubmitTheRowNeverPairsInputsWithOtherResults) {
    if (::access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "strace is needed to stop the program at a given write";
    const RowSeen before{"null", "0.5 0.25 0.125 0.0625"};
    int kills = 0;
    for (int write = 1;; ++write) {
        SCOPED_TRACE("killed at write " + std::to_string(write));
        ASSERT_LT(write, 100) << "the submit never ran to its end";
        TempFolder folder;
        PrepareKillFolder(folder.path());
        QProcess program;
        QProcessEnvironment environment = test_support::OffscreenEnvironment(
            {{"OMBRIX_CLOSE_AFTER_START", "0"}, {"OMBRIX_SUBMIT_BEFORE_CLOSE", "1"}});
        // The leak check cannot run under a tracer.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(folder.path()));
        program.start(
            "/usr/bin/strace",
            {"-o", "/dev/null", "-e", "trace=pwrite64", "-e",
             QString::fromStdString("inject=pwrite64:signal=KILL:when=" + std::to_string(write)),
             QString::fromStdString(kPredictor)});
        ASSERT_TRUE(program.waitForFinished(120000));
        const std::string output = program.readAllStandardOutput().toStdString();
        // strace ends the way the program did: by the signal, or with its exit status.
        const bool ranToItsEnd =
            program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
        if (!ranToItsEnd) {
            ASSERT_EQ(program.exitStatus(), QProcess::CrashExit)
                << output << program.readAllStandardError().toStdString();
            ASSERT_EQ(program.exitCode(), SIGKILL);
        }

        const RowSeen row = ReadRowWithDbfread(folder.path(), "P-1,1");
        if (ranToItsEnd) {
            ASSERT_NE(output.find("submitted"), std::string::npos) << output;
            EXPECT_EQ(row.stackHeight, "10");
            EXPECT_NE(row.concentrations, before.concentrations);
            EXPECT_TRUE(AnswerMatchesRow(folder.path(), "P-1,1"));
            break;
        }
        ++kills;
        if (row.stackHeight == before.stackHeight) {
            EXPECT_EQ(row.concentrations, before.concentrations);
        } else {
            EXPECT_EQ(row.stackHeight, "10");
            EXPECT_NE(row.concentrations, before.concentrations);
        }
    }
    EXPECT_GT(kills, 0) << "the submit writes the table";
}

}  // namespace
