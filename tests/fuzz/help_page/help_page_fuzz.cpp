// Fuzz target: the check a help page passes before it is shown, on the page as a file; every page
// it lets through is then read and laid out as the help browser does, so that a page that passes
// and still keeps the browser busy shows as a timeout.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QUrl>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/forms/help_page.h"
#include "platform/forms/ui_service.h"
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

// Reads the page and lays it out in the help viewer's size, as the help browser shows it.
void LayOut(const std::string& path) {
    forms::HelpBrowser browser;
    browser.resize(640, 480);
    browser.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    (void)browser.document()->documentLayout()->documentSize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartApplication();
    static forms::ScriptedUi ui;  // a message is recorded, never shown
    ui.ClearShown();
    std::string_view html = fuzz::AsText(data, size);
    const std::string path = fuzz::WriteInput("page.html", html);
    const std::string refusal = forms::HelpPageRefusal(path);
    const bool small = std::int64_t(size) <= forms::kLargestHelpPage;
    if (!small && refusal.empty())
        std::abort();
    if (!refusal.empty())
        return 0;
    const forms::HtmlNesting nesting = forms::MeasureNesting(html);
    if (nesting.markup > forms::kMostHelpMarkup || nesting.tables > forms::kDeepestHelpTables)
        std::abort();
    LayOut(path);
    return 0;
}
