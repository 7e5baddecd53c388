// Starting another program and waiting for it, with an optional time limit.
#include "platform/sys/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace sys {
namespace {

// This mutex guards all three hooks. Readers copy a hook under the lock and call the copy after
// releasing it, so a hook that itself calls SetWaitTick, SetWaitEnd or SetChildEnvironment does
// not block on the lock.
std::mutex tickMutex;
std::function<void()> waitTick;
std::function<void()> waitEnd;
std::function<std::vector<std::string>()> childEntries;

// Only the text is lowered, so the suffix must be given in lower case: "RUN.BAT" matches ".bat",
// but nothing matches ".BAT".
bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char a = text[text.size() - suffix.size() + i];
        if (std::tolower(static_cast<unsigned char>(a)) != suffix[i])
            return false;
    }
    return true;
}

// A ".bat" file is handed to /bin/sh as its first argument, and any other file is executed
// directly. For example, "go.bat" with arguments {"-x"} gives {"/bin/sh", "go.bat", "-x"}.
std::vector<std::string> CommandLine(const std::string& file, const ProcessRequest& request) {
    std::vector<std::string> argv;
    if (EndsWithNoCase(file, ".bat"))
        argv.push_back("/bin/sh");
    argv.push_back(file);
    argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
    return argv;
}

// An entry with no '=' is its own name, since find gives npos and substr then takes the whole
// text.
std::string EntryName(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// This program's environment with the installed entries added, an entry of the same name
// replaced. Made before the fork: the child only executes.
std::vector<std::string> ChildEnvironment() {
    std::function<std::vector<std::string>()> entries;
    {
        std::lock_guard<std::mutex> lock(tickMutex);
        entries = childEntries;
    }
    std::vector<std::string> added = entries ? entries() : std::vector<std::string>{};
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string name = EntryName(*entry);
        bool replaced = false;
        // An inherited entry is dropped when any added entry has the same name, and all added
        // entries are appended after the inherited ones, so an added "PATH=/x" replaces the
        // inherited PATH.
        for (const std::string& extra : added)
            replaced = replaced || EntryName(extra) == name;
        if (!replaced)
            environment.push_back(*entry);
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

// The pointers borrow each string's buffer, so the strings must outlive them and stay unmodified
// until execve. RunProgram keeps both vectors alive across the fork for this. The trailing null is
// the terminator execve needs.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// In the child: enter its own group, change folder, exec. Failures go back through the pipe.
[[noreturn]] void ExecChild(const std::vector<char*>& argv, const std::vector<char*>& environment,
                            const std::string& folder, int errorPipe) {
    ::setpgid(0, 0);
    // A failed chdir sends its errno through the pipe and exits with 127 before anything is
    // executed.
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
        int code = errno;
        (void)!::write(errorPipe, &code, sizeof code);
        ::_exit(127);
    }
    ::execve(argv[0], argv.data(), environment.data());
    // execve returns only on failure. On success, O_CLOEXEC closes the pipe's write end, so the
    // parent's read sees end of file instead of a code.
    int code = errno;
    (void)!::write(errorPipe, &code, sizeof code);
    ::_exit(127);
}

// The hook is copied under the lock and called outside it.
void Call(const std::function<void()>& hook) {
    std::function<void()> copy;
    {
        std::lock_guard<std::mutex> lock(tickMutex);
        copy = hook;
    }
    if (copy)
        copy();
}

void Tick() {
    Call(waitTick);
}

// Ends every wait, whichever way it ends.
class WaitEnd {
  public:
    WaitEnd() = default;
    // Runs the end hook on every return from WaitForChild, timeout and error returns included.
    ~WaitEnd() { Call(waitEnd); }
    WaitEnd(const WaitEnd&) = delete;
    WaitEnd& operator=(const WaitEnd&) = delete;
};

ProcessResult WaitForChild(pid_t pid, int timeoutMs) {
    const WaitEnd end;
    using Clock = std::chrono::steady_clock;
    // A negative timeout means no limit: the deadline is computed but never checked.
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    ProcessResult result;
    for (;;) {
        int status = 0;
        // Polls without blocking, calling the tick hook and sleeping 5 ms between polls.
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.outcome = ProcessResult::Outcome::Finished;
            // A child ended by a signal has no exit status, so exitCode is -1.
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            result.message = WIFEXITED(status) ? "finished" : "ended by a signal";
            ::kill(-pid, SIGKILL);  // children left behind by a script end with it
            return result;
        }
        // A waitpid error other than EINTR ends the wait as Finished, with the system's message
        // and exitCode left as constructed.
        if (done < 0 && errno != EINTR) {
            result.outcome = ProcessResult::Outcome::Finished;
            result.message = std::strerror(errno);
            return result;
        }
        // Kills the child's whole process group, then reaps the child with a blocking waitpid so
        // it does not stay a zombie.
        if (timeoutMs >= 0 && Clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.outcome = ProcessResult::Outcome::TimedOut;
            result.message = "ended after the time limit of " + std::to_string(timeoutMs) + " ms";
            return result;
        }
        Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

// Tries the exact native path first, accepting anything that exists and is not a folder. If that
// fails and the name ends in ".exe" in any case, it tries the name without those four characters,
// so "tool.exe" falls back to "tool". Returns empty when neither is found.
std::string ResolveProgram(const std::string& program) {
    std::string native = NativePath(program);
    if (FileExists(native) && !FolderExists(native))
        return native;
    if (EndsWithNoCase(native, ".exe")) {
        std::string bare = NativePath(program.substr(0, program.size() - 4));
        if (FileExists(bare) && !FolderExists(bare))
            return bare;
    }
    return {};
}

void SetWaitTick(std::function<void()> tick) {
    std::lock_guard<std::mutex> lock(tickMutex);
    waitTick = std::move(tick);
}

void SetWaitEnd(std::function<void()> end) {
    std::lock_guard<std::mutex> lock(tickMutex);
    waitEnd = std::move(end);
}

void SetChildEnvironment(std::function<std::vector<std::string>()> entries) {
    std::lock_guard<std::mutex> lock(tickMutex);
    childEntries = std::move(entries);
}

// Everything the child needs is built before the fork, so the child only calls setpgid, chdir,
// execve, write and _exit.
ProcessResult RunProgram(const ProcessRequest& request) {
    ProcessResult result;
    std::string file = ResolveProgram(request.program);
    if (file.empty()) {
        result.message = "program not found: " + NativePath(request.program);
        return result;
    }
    // An empty working folder leaves the child in the parent's folder.
    std::string folder = request.workingFolder.empty() ? "" : NativePath(request.workingFolder);
    const std::vector<std::string> argv = CommandLine(file, request);
    const std::vector<std::string> environment = ChildEnvironment();
    const std::vector<char*> argvPointers = Pointers(argv);
    const std::vector<char*> environmentPointers = Pointers(environment);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.message = std::string("cannot start: ") + std::strerror(errno);
        return result;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        result.message = std::string("cannot start: ") + std::strerror(errno);
        return result;
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        ExecChild(argvPointers, environmentPointers, folder, pipeFds[1]);
    }
    ::setpgid(pid, pid);  // also from the parent, so the group exists before any kill
    ::close(pipeFds[1]);
    // This read blocks until either the exec succeeds (end of file, n is 0) or the child writes
    // its errno (a full int). Only a full int counts as a start failure.
    int childError = 0;
    ssize_t n;
    do {
        n = ::read(pipeFds[0], &childError, sizeof childError);
    } while (n < 0 && errno == EINTR);
    ::close(pipeFds[0]);
    // The child exits with 127 right after writing its code, so it is reaped here.
    if (n == static_cast<ssize_t>(sizeof childError)) {
        ::waitpid(pid, nullptr, 0);
        result.message = "cannot start " + file + ": " + std::strerror(childError);
        return result;
    }
    return WaitForChild(pid, request.timeoutMs);
}

}  // namespace sys
