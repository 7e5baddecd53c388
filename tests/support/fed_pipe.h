// A named pipe for tests of readers that must never wait on one: a writer feeds it the moment a
// reader opens it, so a reader that opens pipes gets the bytes (and a test can see it) instead
// of hanging the test.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class FedPipe {
  public:
    FedPipe(const std::string& path, std::string bytes) : path_(path), bytes_(std::move(bytes)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (made_)
            writer_ = std::thread([this] { Feed(); });
    }
    ~FedPipe() {
        stop_ = true;
        if (writer_.joinable())
            writer_.join();
        ::unlink(path_.c_str());
    }
    FedPipe(const FedPipe&) = delete;
    FedPipe& operator=(const FedPipe&) = delete;

    bool Made() const { return made_; }
    // True once a reader opened the pipe and was fed.
    bool Fed() const { return fed_; }

  private:
    // An open for writing that does not wait succeeds only while a reader has the pipe open.
    void Feed() {
        while (!stop_) {
            int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ssize_t written = ::write(fd, bytes_.data(), bytes_.size());
                (void)written;
                ::close(fd);
                fed_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string path_;
    std::string bytes_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> fed_{false};
    std::thread writer_;
};
