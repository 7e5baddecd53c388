// Runs work in a child process killed as it enters its n-th write to a file under chosen folders:
// a write of bytes, a truncation, a creation, a rename, a link, an unlink or a new folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace killtest {

// False where the writes of a process cannot be counted (the counter reads x86-64 registers).
bool WritesCanBeCounted();

struct KillOutcome {
    bool killed = false;    // stopped at the n-th write
    int writes = 0;         // the writes the child made before it was killed or ended
    int exitCode = -1;      // when it ended by itself
    std::string lastWrite;  // the system call and file of the write it was killed at
};

// Forks; the child runs `work` (which may exec another program) and ends with _exit(0). The child
// is killed with SIGKILL as it enters its n-th write to a path under one of `roots` (a folder, or a
// file with the temporaries it is written through), before the
// write reaches the file; with n = 0 it runs to its end and the writes are only counted.
KillOutcome RunKilledAtWrite(const std::function<void()>& work, int n,
                             const std::vector<std::string>& roots);

}  // namespace killtest
