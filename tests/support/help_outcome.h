// Help shown by the viewer program in a test: the viewer writes what became of its page into a
// file instead of waiting for a person, and the pages that once kept Help busy for good.
#pragma once

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/files.h"
#include "tests/platform/sys/temp_folder.h"

namespace test_support {

// While alive, every help viewer started tells its outcome into a file of its own folder, and
// the viewer is found in the built program folder (a test program lies elsewhere).
class HelpOutcome {
  public:
    HelpOutcome() : file_(folder_ / "outcome") {
        ::setenv("OMBRIX_HELP_OUTCOME", file_.c_str(), 1);
        if (const char* folder = std::getenv("OMBRIX_PROGRAM_DIR"))
            programFolder_ = folder;
        ::setenv("OMBRIX_PROGRAM_DIR", OMBRIX_PROGRAM_DIR, 1);
    }
    ~HelpOutcome() {
        ::unsetenv("OMBRIX_HELP_OUTCOME");
        if (programFolder_)
            ::setenv("OMBRIX_PROGRAM_DIR", programFolder_->c_str(), 1);
        else
            ::unsetenv("OMBRIX_PROGRAM_DIR");
    }
    HelpOutcome(const HelpOutcome&) = delete;
    HelpOutcome& operator=(const HelpOutcome&) = delete;

    // The outcome the viewer told ("shown", "refused: <why>", "given up: <why>"), without its line
    // end, waiting for it up to the time given; "" when none came. The outcome is taken away, for
    // the next viewer.
    std::string Take(std::chrono::seconds patience = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < end) {
            if (std::optional<std::string> text = sys::ReadWholeFile(file_)) {
                sys::DeleteFile(file_);
                if (!text->empty() && text->back() == '\n')
                    text->pop_back();
                return *text;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "";
    }

  private:
    TempFolder folder_;
    std::string file_;
    std::optional<std::string> programFolder_;
};

struct HostileHelpPage {
    const char* name;
    std::string html;
    const char* outcome;  // what the viewer tells, after "<outcome>" and the page's path
};

// A table of 30 rows whose every cell spans 5000 columns and rows (the browser would build a grid
// of millions of cells), and a page drawing in a file of the kernel whose read waits for good.
inline std::vector<HostileHelpPage> KnownHostileHelpPages() {
    std::string spanning = "<table>";
    for (int row = 0; row < 30; ++row)
        spanning += "<tr><td colspan=5000 rowspan=5000>x</td></tr>";
    spanning += "</table>";
    return {
        {"30 rows of cells spanning 5000 columns and rows", spanning,
         "refused: The help page %s cannot be shown: its tables declare more than 10000 cells."},
        {"a picture read from a file of the kernel",
         "<html><body><img src=\"/proc/kmsg\"></body></html>", "shown"},
    };
}

// The outcome expected for the page at the path ("%s" stands for the path).
inline std::string ExpectedOutcome(const HostileHelpPage& page, const std::string& path) {
    std::string outcome = page.outcome;
    if (size_t at = outcome.find("%s"); at != std::string::npos)
        outcome.replace(at, 2, path);
    return outcome;
}

}  // namespace test_support
