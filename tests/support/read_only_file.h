// A file made to take no writes for the length of a test, and given back writable after.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace test_support {

// As root, whom permissions do not stop, the file is made immutable; otherwise its write
// permissions are taken away. made() is false where neither can be done (the test then skips).
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(std::string file) : file_(std::move(file)), root_(::geteuid() == 0) {
        const std::string command =
            root_ ? "chattr +i '" + file_ + "' 2>/dev/null" : "chmod a-w '" + file_ + "'";
        made_ = std::system(command.c_str()) == 0;
    }
    ~ReadOnlyFile() {
        const std::string command =
            root_ ? "chattr -i '" + file_ + "' 2>/dev/null" : "chmod u+w '" + file_ + "'";
        (void)std::system(command.c_str());
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool made() const { return made_; }

  private:
    std::string file_;
    bool root_;
    bool made_ = false;
};

}  // namespace test_support
