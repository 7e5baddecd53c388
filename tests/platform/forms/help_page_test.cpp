// Help pages that cannot be shown promptly: how deep a page nests, which pages are refused with
// a message naming the file, and Help pressed on them in a window.
#include "platform/forms/help_page.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>

#include "platform/forms/qt_ui.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "tests/platform/sys/temp_folder.h"

namespace {

std::string Repeat(const std::string& text, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// `depth` levels of tables, each in a cell of the one around it, around a word.
std::string NestedTables(size_t depth) {
    return Repeat("<table><tr><td>", depth) + "word" + Repeat("</td></tr></table>", depth);
}

// `depth` levels of the element around a word.
std::string Nested(const std::string& name, size_t depth) {
    return Repeat("<" + name + ">", depth) + "word" + Repeat("</" + name + ">", depth);
}

// The tables are those of the document the browser builds, however the page hides its markup
// from a reader of its own; every '<' counts as markup.
TEST(HelpPageNesting, CountsTheTablesTheBrowserBuilds) {
    const struct {
        const char* name;
        std::string html;
        int tables;
    } cases[] = {
        {"plain text", "<html><body><p>One<p>Two<br>three</body></html>", 0},
        {"two tables side by side", "<table><tr><td>a</table><table><tr><td>b</table>", 1},
        {"a table in a cell of a table",
         "<TABLE border=1><tr><td><table><tr><td>x</td></tr></table></td></tr></TABLE>", 2},
        {"unclosed p, li, td and tr", Repeat("<p><li><td><tr>", 100), 1},
        {"markup in a comment", "<!-- <table><tr><td><table><tr><td> -->" + NestedTables(2), 2},
        {"tables without cells, which the browser drops", Nested("table", 5), 0},
        {"stray end tags", "</div></table>" + NestedTables(1), 1},
        {"a '>' in a quoted attribute, then what looks like a comment",
         "<b title=\"><!--\">x</b>" + Repeat("<table><tr><td>", 60), 60},
        {"a blank between '<' and the name", Repeat("< table><tr><td>", 60), 60},
        {"tables in UTF-16", "", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string html = c.html;
        if (html.empty()) {  // the browser reads the byte-order mark
            const std::string ascii = NestedTables(5);
            html = "\xff\xfe";
            for (char ch : ascii)
                html += std::string{ch, '\0'};
        }
        forms::HtmlNesting n = forms::MeasureNesting(html);
        EXPECT_EQ(n.tables, c.tables);
        EXPECT_EQ(n.markup, std::count(html.begin(), html.end(), '<'));
    }
}

// Every page the program ships is shown.
TEST(HelpPageRefusal, EveryShippedPageIsShown) {
    int pages = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(OMBRIX_PROGRAM_DIR) + "/help")) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        EXPECT_EQ(forms::HelpPageRefusal(entry.path().string()), "") << entry.path();
    }
    EXPECT_GT(pages, 0);
}

struct HostilePage {
    const char* name;
    std::string html;
    const char* why;  // empty: shown
};

std::vector<HostilePage> HostilePages() {
    const std::string nestedTables = Repeat("<table><tr><td>", 30000);  // 450 000 bytes
    return {
        {"660 KB of nested tables", nestedTables + nestedTables.substr(0, 210000),
         "it is larger than 64 KB"},
        {"20 MB of text", Repeat("<p>help text, over and over.</p>\n", 20 << 20 >> 5),
         "it is larger than 64 KB"},
        {"60 KB of nested tables", Repeat("<table><tr><td>", 4000), "it holds more than 2000 tags"},
        {"a '>' in a quoted attribute hides 60 tables from a reader of its own",
         "<b title=\"><!--\">x</b>" + Repeat("<table><tr><td>", 60),
         "its tables are nested more than 3 deep"},
        {"a blank after '<' hides 60 tables from a reader of its own",
         Repeat("< table><tr><td>", 60), "its tables are nested more than 3 deep"},
        {"tables 4 deep", NestedTables(4), "its tables are nested more than 3 deep"},
        {"tables 3 deep", NestedTables(3), ""},
        {"2001 tags", Nested("b", 1000) + "<br>", "it holds more than 2000 tags"},
        {"2000 tags nested 1000 deep", Nested("b", 1000), ""},
        {"64 KB exactly", Repeat("x", 64 * 1024), ""},
        {"64 KB and a byte", Repeat("x", 64 * 1024 + 1), "it is larger than 64 KB"},
    };
}

TEST(HelpPageRefusal, PagesTooLargeOrNestedTooDeepAreRefusedByName) {
    TempFolder folder;
    for (const HostilePage& page : HostilePages()) {
        SCOPED_TRACE(page.name);
        const std::string path = folder / "page.html";
        ASSERT_TRUE(sys::WriteWholeFile(path, page.html));
        const std::string expected =
            *page.why ? "The help page " + path + " cannot be shown: " + page.why + "." : "";
        EXPECT_EQ(forms::HelpPageRefusal(path), expected);
    }
    EXPECT_EQ(forms::HelpPageRefusal(folder / "missing.html"),
              "The help page " + folder / "missing.html" +
                  " cannot be shown: it could not be "
                  "read.");
}

// A help page that is no plain file is refused before it is opened: a pipe would keep the open
// waiting for a writer that never comes, a device would give bytes without end.
TEST(HelpPageRefusal, APipeOrADeviceIsRefusedWithoutBeingRead) {
    TempFolder folder;
    const std::string pipe = folder / "pipe.html";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::future<std::string> refusal =
        std::async(std::launch::async, [&pipe] { return forms::HelpPageRefusal(pipe); });
    if (refusal.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the check waits for a writer of the pipe";
        ::close(::open(pipe.c_str(), O_WRONLY));  // lets it go on
    }
    ASSERT_EQ(refusal.get(), "The help page " + pipe + " cannot be shown: it could not be read.");

    const std::string device = folder / "zero.html";
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    EXPECT_EQ(forms::HelpPageRefusal(device),
              "The help page " + device + " cannot be shown: it could not be read.");
}

// The script answers boxes; help goes to the real service, which opens the viewer.
class RealHelpUi : public forms::ScriptedUi {
  public:
    void ShowHelp(const std::string& topic) override { real.ShowHelp(topic); }
    forms::QtUi real;
};

// Help pressed in a window: a page that cannot be shown promptly gives the message and no
// viewer; a page that can opens the viewer.
TEST(HelpPageRefusal, HelpPressedOnAHostilePageSaysSoAndOpensNoViewer) {
    TempFolder root;
    const std::string oldRoot = sys::ProgramRoot();
    sys::SetProgramRoot(root.path());
    ASSERT_TRUE(sys::MakeFolder(root / "help"));
    for (const HostilePage& page : HostilePages()) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(sys::WriteWholeFile(root / "help/Topic.html", page.html));
        RealHelpUi ui;
        QPushButton help("Help");
        QObject::connect(&help, &QPushButton::clicked, [] { forms::Ui().ShowHelp("Topic"); });
        help.show();
        bool viewerOpened = false;
        // A viewer that opens is closed again at once, so a fault never blocks the test.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&viewerOpened] {
            if (auto* viewer = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                viewerOpened = true;
                viewer->reject();
            }
        });
        closer.start(20);
        QTest::mouseClick(&help, Qt::LeftButton);
        closer.stop();
        if (*page.why) {
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].text, "The help page " + root / "help/Topic.html" +
                                              " cannot be shown: " + page.why + ".");
            EXPECT_FALSE(viewerOpened);
        } else {
            EXPECT_TRUE(ui.Boxes().empty());
            EXPECT_TRUE(viewerOpened);
        }
    }
    sys::SetProgramRoot(oldRoot);
}

// A link in a page that is shown leads to a page that cannot be shown promptly: the message names
// that page and the viewer stays on the page it showed.
TEST(HelpPageRefusal, ALinkToAHostilePageSaysSoAndStaysOnItsPage) {
    TempFolder root;
    const std::string oldRoot = sys::ProgramRoot();
    sys::SetProgramRoot(root.path());
    ASSERT_TRUE(sys::MakeFolder(root / "help"));
    ASSERT_TRUE(
        sys::WriteWholeFile(root / "help/Topic.html", "<p>See <a href=\"big.html\">more</a>.</p>"));
    // Refused for its nesting: small enough to be laid out quickly, should the check be skipped.
    ASSERT_TRUE(sys::WriteWholeFile(root / "help/deep.html", NestedTables(4)));
    RealHelpUi ui;
    std::string shownAfterLink;
    // The link is followed in the viewer once it is open, which is then closed.
    QTimer follower;
    QObject::connect(&follower, &QTimer::timeout, [&shownAfterLink] {
        auto* viewer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!viewer)
            return;
        if (auto* browser = viewer->findChild<QTextBrowser*>()) {
            browser->setSource(QUrl("deep.html"));
            shownAfterLink = browser->source().fileName().toStdString();
        }
        viewer->reject();
    });
    follower.start(20);
    forms::Ui().ShowHelp("Topic");
    follower.stop();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "The help page " + root / "help/deep.html" +
                                      " cannot be shown: its tables are nested more than 3 deep.");
    EXPECT_EQ(shownAfterLink, "Topic.html");
    sys::SetProgramRoot(oldRoot);
}

}  // namespace
