// A sequence of a person's actions run in a program process of its own.
#include "tests/stateful/sequence_process.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/stateful/dbf_rows.h"
#include "tests/support/command_output.h"

namespace stateful {

namespace {

// Splits on every separator and keeps the empty fields between two separators. getline drops an
// empty last field, so a separator at the end adds one back. Example: "Type\t1\tWater\t5\t" gives
// five parts, the last one empty, which ReadActions needs for an action without a second text. An
// empty line gives no parts.
std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!line.empty() && line.back() == separator)
        parts.push_back("");
    return parts;
}

// Replaces the file's whole content; if the file cannot be opened, nothing is written and nothing
// is reported.
void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The last lines of a text, where a stopped process says why.
std::string LastLines(const std::string& text, int count) {
    size_t at = text.size();
    // Each pass moves back to the previous newline, and the first pass skips a final newline, so
    // count lines stay after the position. Example: "a\nb\nc\n" with count 1: at goes 6, 5, 3, and
    // the text from 4, "c\n", is returned. A text with fewer lines than count comes back whole.
    for (int n = 0; n <= count && at != std::string::npos && at > 0; ++n)
        at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

std::string Quoted(const std::string& text) {
    // This is shell single quoting: each quote inside closes the quoting, adds an escaped quote
    // and opens it again, so it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string ActionsText(const std::vector<Action>& actions) {
    std::string text;
    // ReadActions takes a line back only with exactly five fields, so a text holding a tab or a
    // newline does not survive the round trip.
    for (const Action& a : actions) {
        text += std::string(ActName(a.act)) + "\t" + std::to_string(a.row) + "\t" +
                EditName(a.edit) + "\t" + a.text + "\t" + a.text2 + "\n";
    }
    return text;
}

bool ReadActions(const std::string& text, std::vector<Action>& actions, std::string& why) {
    std::istringstream in(text);
    // Actions are appended to those already in the vector. A bad line stops the reading, and the
    // actions of earlier lines stay. A row that is not a number reads as 0.
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> parts = Split(line, '\t');
        Action a;
        if (parts.size() != 5 || !ActNamed(parts[0], a.act) || !EditNamed(parts[2], a.edit)) {
            why = "no action: \"" + line + "\"";
            return false;
        }
        a.row = std::atoi(parts[1].c_str());
        a.text = parts[3];
        a.text2 = parts[4];
        actions.push_back(a);
    }
    return true;
}

SequenceRun RunInOwnProcess(const std::vector<Action>& actions) {
    // The process id and a count of calls keep each run's two file names apart from earlier runs
    // and from other processes.
    static int runs = 0;
    const std::string base = (std::filesystem::temp_directory_path() /
                              ("ombrix-sequence-" + std::to_string(::getpid()) + "-" +
                               std::to_string(++runs)))
                                 .string();
    const std::string actionsPath = base + ".actions", resultPath = base + ".result";
    WriteAll(actionsPath, ActionsText(actions));
    // A result left under the same name by an earlier run would otherwise be read as this run's
    // answer.
    std::filesystem::remove(resultPath);
    // The command runs this program's own executable, found through Linux's /proc link, limited to
    // the one test entry that reads the two paths from the environment. Its error output is merged
    // into the output kept.
    const std::string command =
        "OMBRIX_SEQUENCE_ACTIONS=" + Quoted(actionsPath) +
        " OMBRIX_SEQUENCE_RESULT=" + Quoted(resultPath) + " " +
        Quoted(std::filesystem::read_symlink("/proc/self/exe").string()) +
        " --gtest_filter=StatefulSequence.RunsTheActionsOfItsFile 2>&1";
    const test_support::CommandRun process = test_support::RunCommand(command);
    SequenceRun run;
    const std::string result = ReadFileBytes(resultPath);
    std::filesystem::remove(actionsPath);
    std::filesystem::remove(resultPath);
    std::istringstream in(result);
    std::string word;
    if (!(in >> word >> run.steps) || word != "steps") {
        run.problems = "the sequence's process ended without a word (status " +
                       std::to_string(process.status) + "); its last lines:\n" +
                       LastLines(process.output, 40);
        return run;
    }
    std::getline(in, word);
    // The first line is consumed, and the rest of the file is the problems text. When the stream
    // has already reached the end, tellg is negative and the empty tail is taken.
    run.problems = result.substr(size_t(in.tellg() < 0 ? result.size() : size_t(in.tellg())));
    run.passed = run.problems.empty() && process.started && WIFEXITED(process.status) &&
                 WEXITSTATUS(process.status) == 0;
    // Here the process wrote no problems yet failed. RunActionsOfFile writes the count of finished
    // steps before each step, so a crash in step 3 leaves "steps 2" and is reported as step 3. A
    // full count means the failure came after the last step.
    if (!run.passed && run.problems.empty())
        run.problems = (size_t(run.steps) == actions.size()
                            ? "the sequence's process failed after its last step"
                            : "the sequence's process stopped in step " +
                                  std::to_string(run.steps + 1)) +
                       " (status " + std::to_string(process.status) + "); its last lines:\n" +
                       LastLines(process.output, 40);
    return run;
}

bool RunActionsOfFile(const std::string& actionsPath, const std::string& resultPath) {
    std::vector<Action> actions;
    std::string why;
    if (!ReadActions(ReadFileBytes(actionsPath), actions, why)) {
        WriteAll(resultPath, "steps 0\n" + why + "\n");
        return false;
    }
    // The person opens the release form and the model records it as open, so both sides start from
    // the same state.
    CaseModel model = StartingCase();
    Person person(model);
    person.OpenReleaseForm();
    model.Open();
    int step = 0;
    for (const Action& action : actions) {
        ++step;
        // Written before each step, so that a step that stops the process is still counted.
        WriteAll(resultPath, "steps " + std::to_string(step - 1) + "\n");
        // An action the model's state does not allow is counted as a step and reported, not taken.
        if (!ActionPossible(action, model)) {
            WriteAll(resultPath, "steps " + std::to_string(step) + "\nstep " +
                                     std::to_string(step) + " cannot be taken\n");
            return false;
        }
        const std::vector<std::string> problems = TakeStep(action, model, person);
        if (!problems.empty()) {
            std::ostringstream text;
            text << "steps " << step << "\nstep " << step << " ";
            ShowAction(action, text);
            text << ":\n";
            for (const std::string& problem : problems)
                text << problem << "\n";
            WriteAll(resultPath, text.str());
            return false;
        }
    }
    WriteAll(resultPath, "steps " + std::to_string(step) + "\n");
    return true;
}

}  // namespace stateful
