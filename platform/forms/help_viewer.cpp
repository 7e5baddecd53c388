// Help shown by a viewer program of its own, started and never waited for.
#include "platform/forms/help_viewer.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDialog>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/forms/application.h"
#include "platform/forms/help_page.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace forms {
namespace {

constexpr const char* kViewerName = "helpview";
constexpr const char* kGiveUpArgument = "--given-up";

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string ExecutableIn(const std::string& folder) {
    const std::string program = sys::JoinPath(folder, kViewerName);
    return ::access(program.c_str(), X_OK) == 0 ? program : "";
}

// The viewer starts over as a fresh one that only says the page was given up: the busy one is
// replaced whole, whatever its thread of windows is stuck in.
[[noreturn]] void GiveUp(const char* self, const std::string& page) {
    ::execl("/proc/self/exe", self, kGiveUpArgument, page.c_str(), static_cast<char*>(nullptr));
    ::_exit(3);
}

// Watches that the viewer's windows keep taking input: its event loop marks each turn, and when
// no turn comes for longer than the patience (a page whose layout never ends, a read that
// waits), the viewer gives the page up.
class BusyWatch {
  public:
    BusyWatch(const char* self, std::string page) : beat_(NowMs()) {
        const int patience = HelpViewerPatienceMs();
        QObject::connect(&timer_, &QTimer::timeout, [this] { beat_ = NowMs(); });
        timer_.start(std::clamp(patience / 4, 1, 100));
        watcher_ = std::jthread(
            [this, self, page = std::move(page), patience](const std::stop_token& stop) {
                while (!stop.stop_requested()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    if (NowMs() - beat_ > patience)
                        GiveUp(self, page);
                }
            });
    }
    BusyWatch(const BusyWatch&) = delete;
    BusyWatch& operator=(const BusyWatch&) = delete;

  private:
    std::atomic<std::int64_t> beat_;
    QTimer timer_;
    std::jthread watcher_;
};

// Tells what became of the page: into the outcome file when one is named, else to the person.
int Tell(const std::string& outcome, const std::string& text) {
    if (const char* file = std::getenv("OMBRIX_HELP_OUTCOME"); file && *file) {
        sys::WriteWholeFile(file, outcome + text + "\n");
        return 0;
    }
    if (!text.empty())
        Ui().MessageBox(text, "Help", Buttons::Ok, Icon::Warning);
    return 0;
}

int ShowPage(const std::string& page) {
    QDialog viewer;
    viewer.setWindowTitle(QStringLiteral("Help"));
    viewer.resize(640, 480);
    auto* layout = new QVBoxLayout(&viewer);
    auto* browser = new HelpBrowser(&viewer);
    layout->addWidget(browser);
    browser->setSource(QUrl::fromLocalFile(QString::fromStdString(page)));
    viewer.show();
    if (const char* file = std::getenv("OMBRIX_HELP_OUTCOME"); file && *file) {
        (void)viewer.grab();  // laid out and drawn, pictures and all, as the person sees it
        return Tell("shown", "");
    }
    return viewer.exec();
}

}  // namespace

std::string HelpViewerProgram() {
    std::string program = ExecutableIn(QCoreApplication::applicationDirPath().toStdString());
    if (const char* folder = std::getenv("OMBRIX_PROGRAM_DIR"); program.empty() && folder)
        program = ExecutableIn(folder);
    return program;
}

bool StartHelpViewer(const std::string& page) {
    const std::string program = HelpViewerProgram();
    if (program.empty())
        return false;
    QProcess viewer;
    viewer.setProgram(QString::fromStdString(program));
    viewer.setArguments({QString::fromStdString(page)});
    // The viewer reads the help of this program folder, whichever folder it was started from.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMBRIX_PROGRAM_DIR"),
                       QString::fromStdString(sys::ProgramRoot()));
    viewer.setProcessEnvironment(environment);
    viewer.setWorkingDirectory(QString::fromStdString(sys::ProgramRoot()));
    viewer.setStandardInputFile(QProcess::nullDevice());
    return viewer.startDetached();
}

int HelpViewerPatienceMs() {
    const char* patience = std::getenv("OMBRIX_HELP_PATIENCE_MS");
    const int ms = patience ? std::atoi(patience) : 0;
    return ms > 0 ? ms : 10000;
}

int RunHelpViewer(int argc, char** argv) {
    Application app(argc, argv, "Help");
    if (argc == 3 && std::string(argv[1]) == kGiveUpArgument) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", HelpViewerPatienceMs() / 1000.0);
        return Tell("given up: ", "The help page " + sys::NativePath(argv[2]) +
                                      " could not be shown: it kept the help viewer busy for "
                                      "more than " +
                                      seconds + " seconds.");
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PAGE\n", kViewerName);
        return 2;
    }
    const std::string page = argv[1];
    BusyWatch watch(argv[0], page);
    const std::string refusal = HelpPageRefusal(page);
    if (!refusal.empty())
        return Tell("refused: ", refusal);
    return ShowPage(page);
}

}  // namespace forms
