// Fuzz target: the check a help page passes before it is shown, on the page as a file of a help
// folder; every page it lets through is then read and laid out as the help viewer does, drawing
// in the files it names (a picture of the pictures folder, a pipe there, links to a file of the
// kernel and to a device, files outside), so that a page that passes and still keeps the viewer
// busy or waiting shows as a timeout.
#include <sys/stat.h>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QUrl>

#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/forms/help_page.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/paths.h"
#include "tests/fuzz/fuzz_files.h"

// The libraries Qt loads for fonts keep a few allocations to the end; they are not the reader's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libQt6Gui\nleak:libQt6Core\nleak:libQt6Widgets\n";
}

namespace {

// The browser needs the application object; its window is never shown.
void StartApplication() {
    static int argc = 1;
    static char name[] = "help_page_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    (void)application;
}

// A program folder whose help/ folder takes the page, with files a page may name: a picture and a
// page beside it, a pipe, links to a file of the kernel, a device and a file outside.
void MakeProgramFolder() {
    static const bool made = [] {
        namespace fs = std::filesystem;
        const std::string root = fuzz::ScratchFolder();
        fs::create_directories(root + "/help");
        fs::create_directories(root + "/pictures");
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.save(QString::fromStdString(root + "/pictures/a.png"));
        fuzz::WriteInput("help/b.html", "<p>another page</p>");
        fuzz::WriteInput("outside.png", "not a picture of the help");
        ::mkfifo((root + "/pictures/pipe.png").c_str(), 0600);
        fs::create_symlink("/proc/kmsg", root + "/pictures/kmsg.png");
        fs::create_symlink("/dev/zero", root + "/pictures/zero.png");
        fs::create_symlink(root + "/outside.png", root + "/pictures/outside.png");
        sys::SetProgramRoot(root);
        return true;
    }();
    (void)made;
}

// Reads the page, lays it out in the help viewer's size and draws it, as the help browser shows it.
void LayOut(const std::string& path) {
    forms::HelpBrowser browser;
    browser.resize(640, 480);
    browser.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    (void)browser.document()->documentLayout()->documentSize();
    (void)browser.grab();  // drawn, with every picture it names
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartApplication();
    MakeProgramFolder();
    static forms::ScriptedUi ui;  // a message is recorded, never shown
    ui.ClearShown();
    std::string_view html = fuzz::AsText(data, size);
    const std::string path = fuzz::WriteInput("help/page.html", html);
    const std::string refusal = forms::HelpPageRefusal(path);
    const bool small = std::int64_t(size) <= forms::kLargestHelpPage;
    if (!small && refusal.empty())
        std::abort();
    if (!refusal.empty())
        return 0;
    const forms::HtmlNesting nesting = forms::MeasureNesting(html);
    if (nesting.markup > forms::kMostHelpMarkup || nesting.cells > forms::kMostHelpTableCells ||
        nesting.tables > forms::kDeepestHelpTables)
        std::abort();
    LayOut(path);
    return 0;
}
