// File systems a test mounts for itself: a full disk, a read-only disk, and a second path to a
// folder.
//
// A folder on a full disk, for the tests of writers: a file system of a few KB mounted on a fresh
// folder and filled, so that a write there fails at the system call as on a full disk. As root
// (CI) it is a tmpfs mounted in a mount namespace of the test's own, which the system takes down
// with the process however the test ends. Where no file system can be mounted, the process's file
// size limit is set to 0 while the disk is "full" instead: every write that makes a file longer
// fails at the system call the same way (EFBIG rather than ENOSPC).
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// Mounts made from here on are the process's own, and go with it however the test ends; false
// where the process may not mount (not root).
inline bool OwnMountNamespace() {
    static const bool own = ::unshare(CLONE_NEWNS) == 0 &&
                            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

// A second path to a folder: the folder mounted again (bound) on another, empty one, as a person
// may reach a folder by two paths. Mounted() is false where no mount can be made.
class BindMount {
  public:
    BindMount(const std::string& folder, const std::string& secondPath) : path_(secondPath) {
        mounted_ = OwnMountNamespace() &&
                   ::mount(folder.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount() {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool Mounted() const { return mounted_; }

  private:
    std::string path_;
    bool mounted_ = false;
};

// A folder on a read-only disk: a small file system mounted on the folder, writable until Seal()
// mounts it again read-only, as a write-protected disk holding the files laid out before. Mounted()
// is false where no file system can be mounted.
class ReadOnlyDisk {
  public:
    explicit ReadOnlyDisk(const std::string& folder) : path_(folder) {
        mounted_ = OwnMountNamespace() && ::mount("ombrix-read-only", path_.c_str(), "tmpfs",
                                                  MS_NOSUID | MS_NODEV, "size=1m") == 0;
    }
    ~ReadOnlyDisk() {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    ReadOnlyDisk(const ReadOnlyDisk&) = delete;
    ReadOnlyDisk& operator=(const ReadOnlyDisk&) = delete;
    bool Mounted() const { return mounted_; }
    // True when the disk is read-only from now on.
    bool Seal() {
        return mounted_ && ::mount(nullptr, path_.c_str(), nullptr,
                                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

  private:
    std::string path_;
    bool mounted_ = false;
};

class FullDisk {
  public:
    // A small empty file system, not yet full: the test lays out the files it starts from. size:
    // as tmpfs takes it ("64k"), for a test whose files take more pages.
    explicit FullDisk(const std::string& size = "64k") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ombrix-full-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        path_ = pattern;
        mounted_ =
            OwnMountNamespace() && ::mount("ombrix-full", path_.c_str(), "tmpfs",
                                           MS_NOSUID | MS_NODEV, ("size=" + size).c_str()) == 0;
    }
    ~FullDisk() {
        Free();
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Whether the disk is a file system of its own (else the file size limit stands in).
    bool Mounted() const { return mounted_; }
    // The cause a message gives for a file that could not be written on the full disk; the file
    // size limit, where it stands in, is told as a file too large for the disk.
    std::string Cause() const {
        if (mounted_)
            return "the disk of " + path_ + " is full: free some space and try again";
        return "the file is larger than the disk of " + path_ +
               " takes: choose a folder on another disk";
    }

    // Fills the disk but for `room` bytes (rounded to the file system's pages): nothing larger
    // can be written on it. The files already there stay.
    void Fill(std::size_t room = 0) {
        if (!mounted_) {
            ::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &limit_);
            const struct rlimit some = {static_cast<rlim_t>(room), limit_.rlim_max};
            limited_ = ::setrlimit(RLIMIT_FSIZE, &some) == 0;
            return;
        }
        const std::string filler = path_ + "/.filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        const std::string block(4096, 'f');
        for (size_t size = block.size(); size > 0; size /= 2) {
            while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
            }
        }
        const off_t full = ::lseek(fd, 0, SEEK_END);
        if (room > 0)
            ::ftruncate(fd, full > static_cast<off_t>(room) ? full - static_cast<off_t>(room) : 0);
        ::fsync(fd);
        ::close(fd);
        // Names are left: an empty file can still be made, as on a disk filled by data.
    }
    // Makes room again.
    void Free() {
        if (limited_)
            ::setrlimit(RLIMIT_FSIZE, &limit_);
        limited_ = false;
        if (!mounted_)
            return;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name == ".filler")
                std::filesystem::remove(entry.path(), ignored);
        }
    }
    // The names of the disk's files, the filling left out.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name != ".filler")
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string path_;
    bool mounted_ = false;
    bool limited_ = false;
    struct rlimit limit_ {};
};

}  // namespace test_support
