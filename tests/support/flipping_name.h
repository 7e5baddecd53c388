// A name that keeps changing between a plain file and a named pipe with no writer, for tests of
// readers that must never wait: whatever a reader checks of the name first, the pipe may stand
// under it by the time it opens it. Reads runs a reader over the name for a while and tells
// whether any call waited; a waiting reader is set free again, so the test ends either way.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

class FlippingName {
  public:
    // The plain file holds bytes; the pipe is made beside it under other.
    FlippingName(const std::string& name, const std::string& other, const std::string& bytes)
        : name_(name), other_(other) {
        if (FILE* file = std::fopen(name.c_str(), "wb")) {
            made_ = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
            made_ = std::fclose(file) == 0 && made_;
        }
        made_ = made_ && ::mkfifo(other.c_str(), 0600) == 0;
    }
    ~FlippingName() {
        ::unlink(name_.c_str());
        ::unlink(other_.c_str());
    }
    FlippingName(const FlippingName&) = delete;
    FlippingName& operator=(const FlippingName&) = delete;

    bool Made() const { return made_; }

    // Runs read over the name in the calling thread (a widget may be made there) while the plain
    // file and the pipe change places as fast as they can, for about a second; true when a call
    // was still waiting seconds after that.
    bool AnyReadWaited(const std::function<void()>& read) {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        std::atomic<bool> waited{false};
        std::thread flipper([&] {
            while (!stop)
                ::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, other_.c_str(), RENAME_EXCHANGE);
        });
        std::thread watchdog([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
            while (!done && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            stop = true;
            waited = !done;
            // A reader waiting on the pipe is freed by a writer that comes and goes.
            while (!done) {
                for (const std::string& path : {name_, other_}) {
                    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0)
                        ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < end)
            read();
        done = true;
        watchdog.join();
        stop = true;
        flipper.join();
        return waited;
    }

  private:
    std::string name_;
    std::string other_;
    bool made_ = false;
};
