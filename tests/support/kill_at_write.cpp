// Counts a child's writes to files under chosen folders at the system calls, and kills it at one.
#include "tests/support/kill_at_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/sys/files.h"

namespace killtest {
namespace {

namespace fs = std::filesystem;

#if defined(__x86_64__)

// Counts and interrupts a child's file writes by tracing its system calls; this is built only on
// x86-64, and elsewhere WritesCanBeCounted is false and RunKilledAtWrite returns an empty outcome.
// RunKilledAtWrite forks a child that stops itself so the parent can trace it, then resumes it one
// system call at a time. At each call entry, WriteOf reads the registers and names the file the
// call would change, reading path arguments from the child's memory and making them absolute.
// Under then checks that file against the canonical roots, and the n-th match kills the child
// before the call runs.
std::string Link(const std::string& path) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

// A NUL-terminated string of the child's memory.
std::string ChildString(pid_t child, std::uint64_t address) {
    // Reads at most PATH_MAX bytes; a string longer than that is cut short.
    const int mem = ::open(("/proc/" + std::to_string(child) + "/mem").c_str(), O_RDONLY);
    if (mem < 0)
        return {};
    char buffer[PATH_MAX];
    const ssize_t n = ::pread(mem, buffer, sizeof buffer, off_t(address));
    ::close(mem);
    if (n <= 0)
        return {};
    // Cuts at the first NUL: bytes "a.txt\0zz" give "a.txt".
    return std::string(buffer, strnlen(buffer, size_t(n)));
}

std::string FdPath(pid_t child, long fd) {
    return Link("/proc/" + std::to_string(child) + "/fd/" + std::to_string(fd));
}

// A path argument made absolute against the folder it is relative to (a descriptor, or the
// working folder for AT_FDCWD).
std::string ChildPath(pid_t child, long dirfd, std::uint64_t address) {
    const std::string path = ChildString(child, address);
    // Absolute paths are not joined to a base; lexically_normal folds "/d/./x/../f" to "/d/f", so
    // the result compares with the roots.
    if (path.empty() || path[0] == '/')
        return fs::path(path).lexically_normal().string();
    const std::string base =
        dirfd == AT_FDCWD ? Link("/proc/" + std::to_string(child) + "/cwd") : FdPath(child, dirfd);
    return (fs::path(base) / path).lexically_normal().string();
}

struct Write {
    const char* call;
    std::string path;
};

// The file a system call entered is about to change, or nullopt when it changes none.
std::optional<Write> WriteOf(pid_t child, const user_regs_struct& r) {
    // At entry, orig_rax holds the call number and rdi, rsi, rdx, r10 hold the first four
    // arguments.
    const long a0 = long(r.rdi);
    switch (r.orig_rax) {
        case SYS_write:
        case SYS_pwrite64:
        case SYS_writev:
        case SYS_pwritev:
        case SYS_pwritev2:
        case SYS_ftruncate:
        case SYS_fallocate:
        case SYS_sendfile:
        case SYS_copy_file_range:
            // copy_file_range writes to its third argument; every other call here writes to its
            // first.
            return Write{"write",
                         FdPath(child, r.orig_rax == SYS_copy_file_range ? long(r.rdx) : a0)};
        case SYS_truncate:
        case SYS_unlink:
        case SYS_mkdir:
        case SYS_rmdir:
        case SYS_creat:
            return Write{"path", ChildPath(child, AT_FDCWD, r.rdi)};
        case SYS_open:
            // An open that neither creates nor truncates changes nothing yet; its later writes are
            // counted instead.
            if ((r.rsi & (O_CREAT | O_TRUNC)) == 0)
                return std::nullopt;
            return Write{"open", ChildPath(child, AT_FDCWD, r.rdi)};
        case SYS_openat:
            if ((r.rdx & (O_CREAT | O_TRUNC)) == 0)
                return std::nullopt;
            return Write{"open", ChildPath(child, a0, r.rsi)};
        case SYS_unlinkat:
        case SYS_mkdirat:
            return Write{"path", ChildPath(child, a0, r.rsi)};
        case SYS_rename:
        case SYS_link:
        case SYS_symlink:
            // The new name (second argument) is the file changed.
            return Write{"rename", ChildPath(child, AT_FDCWD, r.rsi)};
        case SYS_renameat:
        case SYS_renameat2:
        case SYS_linkat:
            // The new directory descriptor and name are the third and fourth arguments.
            return Write{"rename", ChildPath(child, long(r.rdx), r.r10)};
        default:
            return std::nullopt;
    }
}

bool Under(const std::string& path, const std::vector<std::string>& roots) {
    for (const std::string& root : roots) {
        if (path.size() < root.size() || path.compare(0, root.size(), root) != 0)
            continue;
        // The root itself, a file under it, or the temporary a root that is a file is written
        // through.
        const std::string rest = path.substr(root.size());
        // The prefix must end at a folder boundary or a temporary's mark: root "/t/a" matches
        // "/t/a/x" but not "/t/ab".
        if (rest.empty() || rest[0] == '/' || rest.rfind(sys::kTemporaryMark, 0) == 0)
            return true;
    }
    return false;
}

std::vector<std::string> CanonicalRoots(const std::vector<std::string>& roots) {
    std::vector<std::string> canonical;
    for (const std::string& root : roots) {
        std::error_code error;
        // Resolves links in the part that exists, as the /proc links already are; on error the
        // root is kept as given.
        fs::path path = fs::weakly_canonical(root, error);
        std::string text = (error ? fs::path(root) : path).lexically_normal().string();
        // "/t/" becomes "/t", so "/t/x" still matches; "/" is kept.
        while (text.size() > 1 && text.back() == '/')
            text.pop_back();
        canonical.push_back(text);
    }
    return canonical;
}

#endif

}  // namespace

#if defined(__x86_64__)

bool WritesCanBeCounted() {
    return true;
}

KillOutcome RunKilledAtWrite(const std::function<void()>& work, int n,
                             const std::vector<std::string>& roots) {
    const std::vector<std::string> watched = CanonicalRoots(roots);
    const pid_t child = ::fork();
    // The child stops itself so the options are set before work runs.
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        work();
        ::_exit(0);
    }
    KillOutcome outcome;
    int status = 0;
    ::waitpid(child, &status, 0);
    // TRACESYSGOOD marks system call stops with 0x80, EXITKILL kills the child if the tracer ends,
    // and TRACEEXEC turns exec into an event stop rather than a stray SIGTRAP.
    const std::uintptr_t options = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC;
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(options));
    // A signal caught at a signal stop is passed on at the next resume, so the child sees it as if
    // untraced.
    int deliver = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(deliver)));
        if (::waitpid(child, &status, 0) < 0)
            return outcome;
        if (WIFEXITED(status)) {
            outcome.exitCode = WEXITSTATUS(status);
            return outcome;
        }
        if (WIFSIGNALED(status))
            return outcome;
        deliver = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXEC << 8)))
            continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            deliver = WSTOPSIG(status);
            continue;
        }
        user_regs_struct regs{};
        ::ptrace(PTRACE_GETREGS, child, nullptr, &regs);
        // On x86-64, rax holds -ENOSYS at a call's entry and its result at exit.
        if (long(regs.rax) != -ENOSYS)
            continue;  // the exit of a system call
        const std::optional<Write> write = WriteOf(child, regs);
        if (!write || !Under(write->path, watched))
            continue;
        ++outcome.writes;
        // With n = 0 this never matches, since the count starts at 1.
        if (outcome.writes == n) {
            outcome.killed = true;
            outcome.lastWrite = std::string(write->call) + " " + write->path;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return outcome;
        }
    }
}

#else

bool WritesCanBeCounted() {
    return false;
}

// Not killed, no writes, exit code -1.
KillOutcome RunKilledAtWrite(const std::function<void()>&, int, const std::vector<std::string>&) {
    return {};
}

#endif

}  // namespace killtest
