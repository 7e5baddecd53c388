// Fuzz target: the pictures the forms show and the pictures and style sheet a help page draws
// in, from outside bytes. The input is the picture, then "STYLE|" and the style sheet. The
// picture is shown as the introductory screen and the main page load theirs (a JPEG and a
// bitmap name), and a help page that names both is read and laid out as the help viewer does.
// A picture that cannot be read is shown as its name.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QUrl>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/forms/help_page.h"
#include "shell/intro_picture.h"
#include "tests/fuzz/program_folders.h"

// The libraries Qt loads for fonts keep a few allocations to the end; they are not the reader's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libQt6Gui\nleak:libQt6Core\nleak:libQt6Widgets\n";
}

namespace {

constexpr const char* kPage =
    "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"></head>"
    "<body><h1>Releases</h1><p class=\"note\">Text beside a picture.</p>"
    "<img src=\"../pictures/smokestack.jpg\"><img src=\"../pictures/flush.bmp\" width=\"40\">"
    "<table><tr><td style=\"background-image: url(../pictures/flush.bmp)\">cell</td></tr>"
    "</table></body></html>";

void StartOnce() {
    static int argc = 1;
    static char name[] = "pictures_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto* made = new QApplication(argc, argv);
        std::filesystem::create_directories(fuzz::ScratchFolder() + "/program/pictures");
        std::filesystem::create_directories(fuzz::ScratchFolder() + "/program/help");
        fuzz::UseProgramFolders();
        fuzz::WriteProgramFile("help/page.html", kPage);
        return made;
    }();
    (void)application;
}

void ShowPicture(const char* file) {
    TImage image(file);
    if (!image.HasPicture() && image.text().toStdString() != sys::FileNamePart(file))
        std::abort();
}

void LayOutHelpPage() {
    forms::HelpBrowser browser;
    browser.resize(640, 480);
    const std::string page = fuzz::ScratchFolder() + "/program/help/page.html";
    browser.setSource(QUrl::fromLocalFile(QString::fromStdString(page)));
    (void)browser.document()->documentLayout()->documentSize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartOnce();
    bool hasStyle = false;
    auto [picture, style] = fuzz::SplitAt(fuzz::AsText(data, size), "STYLE|", hasStyle);
    fuzz::WriteProgramFile("pictures/smokestack.jpg", picture);
    fuzz::WriteProgramFile("pictures/flush.bmp", picture);
    fuzz::WriteProgramFile("help/style.css", style);
    ShowPicture("pictures/smokestack.jpg");
    ShowPicture("pictures/flush.bmp");
    LayOutHelpPage();
    return 0;
}
