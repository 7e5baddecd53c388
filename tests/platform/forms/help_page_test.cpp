// Help pages that cannot be shown promptly: how deep a page nests and how many cells its tables
// declare, which pages are refused with a message naming the file, the files a page may draw in,
// and Help pressed on them, which starts the viewer and never waits for it.
#include "platform/forms/help_page.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include <QImage>
#include <QTextFrame>
#include <QTextTable>

#include "platform/forms/help_viewer.h"
#include "platform/forms/qt_ui.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "tests/platform/sys/temp_folder.h"
#include "tests/support/help_outcome.h"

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

// The cells of every table the browser built, tables within tables too.
std::int64_t CellsBuilt(const QTextFrame& frame) {
    std::int64_t cells = 0;
    for (const QTextFrame* child : frame.childFrames()) {
        if (const auto* table = qobject_cast<const QTextTable*>(child))
            cells += std::int64_t(table->rows()) * table->columns();
        cells += CellsBuilt(*child);
    }
    return cells;
}

// The cells are counted from the tags, with every span as large as the browser could read it; the
// bound is checked against the grid the browser itself builds wherever that is small enough.
TEST(HelpPageNesting, CountsAtLeastTheCellsTheBrowserBuilds) {
    auto rows = [](int count, const std::string& cell) {
        return "<table>" + Repeat("<tr>" + cell + "</tr>", count) + "</table>";
    };
    const struct {
        const char* name;
        std::string html;
        bool refused;
    } cases[] = {
        {"two by two", rows(2, "<td>a</td><td>b</td>"), false},
        {"400 rows of one cell", rows(400, "<td>a</td>"), false},
        {"a cell spanning 3 columns and 2 rows", rows(3, "<td colspan=3 rowspan=2>a</td>"), false},
        {"spans pushing the cells of later rows", rows(10, "<td colspan=\"20\" rowspan=10>a"),
         false},
        {"30 rows spanning 5000 each way", rows(30, "<td colspan=5000 rowspan=5000>x</td>"), true},
        {"written in capitals and quoted", rows(3, "<TD COLSPAN = '5000' ROWSPAN=\"5000\">x</TD>"),
         true},
        {"a span written as a character reference", rows(3, "<td colspan=\"&#53;000\">x"), true},
        {"a header cell spanning", rows(3, "<th colspan=+5000 rowspan=9>x"), true},
        {"rows without their tags", "<table>" + Repeat("<td colspan=900 rowspan=9>x", 12), true},
        {"tables of one row without a row tag", Repeat("<table><td colspan=900>x</table>", 20),
         true},
        {"a few such tables", Repeat("<table><td colspan=400>x</table>", 20), false},
        {"cells after a table's end", Repeat("<td colspan=900>x</table>", 20), true},
        {"a blank after '<'", "<table>" + Repeat("<tr>< td colspan=900>x", 20), true},
        {"a '>' in a quoted value before the span",
         "<table>" + Repeat("<tr><td title=\">\" colspan=900>x", 20), true},
        {"a '>' in a quoted name before the span",
         "<table>" + Repeat("<tr><td \"x>\" colspan=900>x", 20), true},
        {"a span named by a character reference",
         "<table>" + Repeat("<tr><td col&#115;pan=900>x", 20), true},
        {"a table in a comment within a wide row",
         "<table><tr>" + Repeat("<td colspan=100><!-- <table> -->", 40) + Repeat("<tr><td>x", 40) +
             "</table>",
         true},
        {"a table within a cell of a wide row",
         "<table><tr><td colspan=40><table><tr><td>a</table><td colspan=40>" +
             Repeat("<tr><td>x", 20) + "</table>",
         false},
        {"a quote that is no value's own", "<table><tr><td title=x\"> colspan=60><td colspan=60>",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const forms::HtmlNesting n = forms::MeasureNesting(c.html);
        EXPECT_EQ(n.cells > forms::kMostHelpTableCells, c.refused) << n.cells;
        if (c.refused)
            continue;
        QTextDocument document;
        document.setHtml(QString::fromStdString(c.html));
        EXPECT_LE(CellsBuilt(*document.rootFrame()), n.cells);
    }
}

// Every page the program ships is shown.
TEST(HelpPageRefusal, EveryShippedPageIsShown) {
    const std::string oldRoot = sys::ProgramRoot();
    sys::SetProgramRoot(OMBRIX_PROGRAM_DIR);
    int pages = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(OMBRIX_PROGRAM_DIR) + "/help")) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        EXPECT_EQ(forms::HelpPageRefusal(entry.path().string()), "") << entry.path();
        EXPECT_LE(forms::MeasureNesting(sys::ReadWholeFile(entry.path()).value_or("")).cells,
                  forms::kMostHelpTableCells / 10)
            << entry.path();
    }
    EXPECT_GT(pages, 0);
    sys::SetProgramRoot(oldRoot);
}

// A program folder of the test's own with its help/ and pictures/ folders, in use while alive.
class HelpFolders {
  public:
    HelpFolders() {
        sys::SetProgramRoot(root.path());
        sys::MakeFolder(root / "help");
        sys::MakeFolder(root / "pictures");
    }
    ~HelpFolders() { sys::SetProgramRoot(oldRoot_); }
    HelpFolders(const HelpFolders&) = delete;
    HelpFolders& operator=(const HelpFolders&) = delete;

    TempFolder root;

  private:
    std::string oldRoot_ = sys::ProgramRoot();
};

struct HostilePage {
    const char* name;
    std::string html;
    const char* why;  // empty: shown
};

std::vector<HostilePage> HostilePages() {
    const std::string nestedTables = Repeat("<table><tr><td>", 30000);  // 450 000 bytes
    std::vector<HostilePage> pages = {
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
        {"10 rows of cells spanning 5000 columns and rows",
         "<table>" + Repeat("<tr><td colspan=5000 rowspan=5000>x</td></tr>", 10) + "</table>",
         "its tables declare more than 10000 cells"},
        {"a table of 100 by 100 cells", "<table>" + Repeat("<tr>" + Repeat("<td>", 100), 100),
         "it holds more than 2000 tags"},
        {"a picture from a file that is no help file", "<img src=\"/proc/kmsg\">", ""},
        {"20 tables of one row without a row tag, 9000 columns each",
         Repeat("<table><td colspan=9000>x</table>", 20),
         "its tables declare more than 10000 cells"},
        {"a table spaced by 2147483647 pixels", "<table cellspacing=2147483647>",
         "it sets a spacing, padding, border or size larger than 10000"},
        {"a cell padded by a quoted 99999999", "<table cellpadding=\"99999999\"><tr><td>x",
         "it sets a spacing, padding, border or size larger than 10000"},
        {"a cell 2147483647 pixels wide", "<table><tr><td width=2147483647>x",
         "it sets a spacing, padding, border or size larger than 10000"},
        {"a padding in a style attribute", "<p style=\"padding: 2147483647px\">x</p>",
         "it sets a spacing, padding, border or size larger than 10000"},
        {"a spacing in a style sheet",
         "<style>table { border-spacing: 2147483647px }</style><table><tr><td>x",
         "it sets a spacing, padding, border or size larger than 10000"},
        {"a spacing written with a character reference", "<table cellspacing=&#57;99999>",
         "it sets a spacing, padding, border or size larger than 10000"},
        {"a table spaced by -1000000000 pixels", "<table cellspacing=-1000000000>",
         "it sets a spacing, padding, border or size larger than 10000"},
        {"a table spaced by -2147483648 pixels", "<table cellspacing=-2147483648>",
         "it sets a spacing, padding, border or size larger than 10000"},
        {"a cell padded by a quoted -2147483648", "<table cellpadding=\" -2147483648\"><tr><td>x",
         "it sets a spacing, padding, border or size larger than 10000"},
        {"a cell -2147483648 pixels high", "<table><tr><td height=-2147483648>x",
         "it sets a spacing, padding, border or size larger than 10000"},
        {"spacing and padding of -10000", "<table cellspacing=-10000 cellpadding=-10000>", ""},
        {"spacing, padding and a border of 10000",
         "<table cellspacing=10000 cellpadding=10000 "
         "border=10000 width=100%><tr><td>x</td></tr></table>",
         ""},
        {"a '>' in a quoted value hides the spans of 30 rows",
         "<table>" + Repeat("<tr><td title=\">\" colspan=5000 rowspan=5000>x", 30),
         "its tables declare more than 10000 cells"},
    };
    return pages;
}

TEST(HelpPageRefusal, PagesTooLargeNestedTooDeepOrSpanningTooFarAreRefusedByName) {
    HelpFolders folders;
    const std::string path = folders.root / "help/page.html";
    for (const HostilePage& page : HostilePages()) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(sys::WriteWholeFile(path, page.html));
        const std::string expected =
            *page.why ? "The help page " + path + " cannot be shown: " + page.why + "." : "";
        EXPECT_EQ(forms::HelpPageRefusal(path), expected);
    }
}

// A page is read only as a plain file of the program's help folder, and read without waiting: a
// pipe would keep the open waiting for a writer that never comes, a device would give bytes
// without end, a file of the kernel's read would wait for good.
TEST(HelpPageRefusal, APageThatIsNoPlainFileOfTheHelpFolderIsRefusedWithoutWaiting) {
    HelpFolders folders;
    TempFolder elsewhere;
    const std::string pipe = folders.root / "help/pipe.html";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_TRUE(sys::WriteWholeFile(elsewhere / "page.html", "<p>a page</p>"));
    ASSERT_EQ(::symlink("/dev/zero", (folders.root / "help/zero.html").c_str()), 0);
    ASSERT_EQ(::symlink("/proc/kmsg", (folders.root / "help/kmsg.html").c_str()), 0);
    ASSERT_EQ(
        ::symlink((elsewhere / "page.html").c_str(), (folders.root / "help/outside.html").c_str()),
        0);
    for (const std::string& path :
         {pipe, folders.root / "help/zero.html", folders.root / "help/kmsg.html",
          folders.root / "help/outside.html", elsewhere / "page.html",
          folders.root / "help/../pictures/../help/missing.html", std::string("/proc/kmsg")}) {
        SCOPED_TRACE(path);
        std::future<std::string> refusal =
            std::async(std::launch::async, [&path] { return forms::HelpPageRefusal(path); });
        if (refusal.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the check waits";
            ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));  // lets a pipe's open go on
        }
        EXPECT_EQ(refusal.get(), "The help page " + path +
                                     " cannot be shown: it is no plain file of the program's "
                                     "help folder that can be read.");
    }
}

// What a page may draw in: a plain file of the help or pictures folder within the size; nothing
// else, whatever link leads there, and nothing is ever waited for.
TEST(HelpFiles, OnlyPlainFilesOfTheHelpAndPicturesFoldersAreRead) {
    HelpFolders folders;
    TempFolder elsewhere;
    const TempFolder& root = folders.root;
    ASSERT_TRUE(sys::WriteWholeFile(root / "pictures/logo.png", "picture"));
    ASSERT_TRUE(sys::WriteWholeFile(root / "help/style.css", "p { color: red }"));
    ASSERT_TRUE(sys::WriteWholeFile(root / "pictures/large.png", Repeat("x", 1001)));
    ASSERT_TRUE(sys::WriteWholeFile(root / "secret.txt", "not for help"));
    ASSERT_TRUE(sys::WriteWholeFile(elsewhere / "outside.png", "outside"));
    ASSERT_EQ(::mkfifo((root / "pictures/pipe.png").c_str(), 0600), 0);
    ASSERT_TRUE(sys::MakeFolder(root / "pictures/folder.png"));
    std::filesystem::create_symlink("/proc/kmsg", root / "pictures/kmsg.png");
    std::filesystem::create_symlink("/dev/zero", root / "pictures/zero.png");
    std::filesystem::create_symlink(elsewhere / "outside.png", root / "pictures/outside.png");
    std::filesystem::create_symlink(root / "pictures/logo.png", root / "help/logo-link.png");
    const struct {
        std::string path;
        const char* bytes;  // nullptr: not read
    } cases[] = {
        {root / "pictures/logo.png", "picture"},
        {root / "help/style.css", "p { color: red }"},
        {root / "help/logo-link.png", "picture"},
        {root / "help/../pictures/logo.png", "picture"},
        {root / "pictures/large.png", nullptr},
        {root / "pictures/pipe.png", nullptr},
        {root / "pictures/folder.png", nullptr},
        {root / "pictures/kmsg.png", nullptr},
        {root / "pictures/zero.png", nullptr},
        {root / "pictures/outside.png", nullptr},
        {root / "help/../secret.txt", nullptr},
        {root / "secret.txt", nullptr},
        {"/proc/kmsg", nullptr},
        {"/dev/zero", nullptr},
        {root / "pictures/missing.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::future<std::optional<QByteArray>> read =
            std::async(std::launch::async, [&c] { return forms::HelpFileBytes(c.path, 1000); });
        if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the read waits";
            ::close(::open((root / "pictures/pipe.png").c_str(), O_WRONLY | O_NONBLOCK));
        }
        const std::optional<QByteArray> bytes = read.get();
        ASSERT_EQ(bytes.has_value(), c.bytes != nullptr);
        if (c.bytes) {
            EXPECT_EQ(bytes->toStdString(), c.bytes);
        }
    }
}

// Ends the test program with a message when the scope is not left in time: a read that waits for
// good in the thread of windows cannot be given up otherwise.
class FailWhenStuck {
  public:
    explicit FailWhenStuck(const char* what)
        : watch_([what](const std::stop_token& stop) {
              const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
              while (!stop.stop_requested()) {
                  if (std::chrono::steady_clock::now() > end) {
                      std::fprintf(stderr, "stuck: %s\n", what);
                      std::_Exit(1);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}

  private:
    std::jthread watch_;
};

// The browser of the viewer draws in a picture of the pictures folder, and nothing else the page
// names: not a file of the kernel whose read waits for good, a device, a pipe, a file outside,
// whether the browser, its document or the picture handler asks for it.
TEST(HelpFiles, ThePagesBrowserDrawsOnlyFromTheHelpAndPicturesFolders) {
    HelpFolders folders;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(folders.root / "pictures/red.png")));
    ASSERT_EQ(::mkfifo((folders.root / "pictures/pipe.png").c_str(), 0600), 0);
    // 264 bytes whose text chunk claims 1,768,831,525: the picture is refused, not set aside.
    ASSERT_TRUE(sys::CopyBytes(
        OMBRIX_SOURCE_DIR "/tests/fuzz/pictures/corpus/text_claims_1768831525.png",
        folders.root / "pictures/claims.png"));
    const char* refused[] = {"/proc/kmsg",
                             "/dev/zero",
                             "../pictures/pipe.png",
                             "http://example.invalid/a.png",
                             "../../outside.png",
                             "../pictures/claims.png"};
    std::string page = "<p><img src=\"../pictures/red.png\" width=200 height=200>";
    for (const char* name : refused)
        page += std::string("<img src=\"") + name + "\">";
    ASSERT_TRUE(sys::WriteWholeFile(folders.root / "help/Topic.html", page + "</p>"));
    ASSERT_TRUE(sys::WriteWholeFile(folders.root / "outside.png", "outside"));
    forms::ScriptedUi ui;
    forms::HelpBrowser browser;
    browser.resize(640, 480);
    FailWhenStuck stuck("drawing a help page waits on a file it names");
    const auto start = std::chrono::steady_clock::now();
    browser.setSource(
        QUrl::fromLocalFile(QString::fromStdString(folders.root / "help/Topic.html")));
    const QImage drawn = browser.grab().toImage();
    // Setting aside and filling what the claiming picture claims takes seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(ui.Boxes().empty());
    // The picture was drawn: red shows in the page.
    bool red = false;
    for (int y = 0; y < drawn.height() && !red; ++y) {
        for (int x = 0; x < drawn.width() && !red; ++x)
            red = drawn.pixelColor(x, y) == QColor(Qt::red);
    }
    EXPECT_TRUE(red);
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        const QVariant got = browser.document()->resource(QTextDocument::ImageResource, QUrl(name));
        ASSERT_EQ(got.userType(), QMetaType::QImage);
        EXPECT_EQ(got.value<QImage>().size(), QSize(1, 1));
    }
}

// Reading a page already sets the pictures of its body, tables and cells as their background:
// the check, which reads the page to count its tables, reads none of the files a page names, not
// a pipe (whose read would wait), not a file outside the help folders, not a picture within them.
TEST(HelpPageNesting, TheCheckReadsNoFileThePageNames) {
    HelpFolders folders;
    TempFolder elsewhere;
    const std::string pipe = folders.root / "pictures/pipe.png";
    const std::string outside = elsewhere / "outside.png";
    const std::string inside = folders.root / "pictures/red.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(inside)));
    ASSERT_TRUE(picture.save(QString::fromStdString(outside), "PNG"));
    // The test holds the pipe open for writing: a read of it would wait instead of failing at
    // once, until the writing end goes after 3 seconds (so that a check that reads it fails
    // rather than waits for good).
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    std::jthread release([writer](const std::stop_token& stop) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::close(writer);
    });
    const int opened = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(opened, 0);
    for (const std::string& file : {pipe, outside, inside})
        ASSERT_GE(::inotify_add_watch(opened, file.c_str(), IN_OPEN | IN_ACCESS), 0);
    for (const std::string& file : {pipe, outside, inside, std::string("/dev/zero")}) {
        const std::string pages[] = {
            "<body background=\"" + file + "\"><p>x</p></body>",
            "<table background=\"" + file + "\"><tr><td>x</td></tr></table>",
            "<table><tr><td background=\"" + file + "\">x</td></tr></table>",
            "<table><tr><th background=\"" + file + "\">x</th></tr></table>",
        };
        for (const std::string& page : pages) {
            SCOPED_TRACE(page);
            // /dev/zero has no end: a read of it would fill the memory; it is kept to the last.
            FailWhenStuck stuck("the help page check reads a file the page names");
            const auto start = std::chrono::steady_clock::now();
            const forms::HtmlNesting nesting = forms::MeasureNesting(page);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
            EXPECT_EQ(nesting.tables, page.find("<table") == std::string::npos ? 0 : 1);
            char events[4096];
            const ssize_t seen = ::read(opened, events, sizeof events);
            ASSERT_LE(seen, 0) << "a file the page names was opened";
        }
    }
    ::close(opened);
}

// A message quoting a name that holds markup (a page's link to "<img src=...>.html") shows that
// text as it is: its box draws in no file the name holds.
TEST(HelpPageRefusal, AMessageQuotingMarkupDrawsInNoFile) {
    TempFolder elsewhere;
    const std::string picture = elsewhere / "named.png";
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(picture), "PNG"));
    const int opened = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(opened, 0);
    ASSERT_GE(::inotify_add_watch(opened, picture.c_str(), IN_OPEN | IN_ACCESS), 0);
    const std::string text = "The help page /help/<img src=\"" + picture +
                             "\">.html cannot be shown: it is no plain file of the program's help "
                             "folder that can be read.";
    bool plain = false;
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&plain] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            (void)box->grab();  // laid out and drawn as the person sees it
            plain = box->text().toStdString().find("<img") != std::string::npos &&
                    box->textFormat() == Qt::PlainText;
            box->reject();
        }
    });
    boxes.start(20);
    forms::QtUi real;
    real.MessageBox(text, "Help", forms::Buttons::Ok, forms::Icon::Warning);
    EXPECT_TRUE(plain);
    char events[4096];
    EXPECT_LE(::read(opened, events, sizeof events), 0) << "the box read the file its text names";
    ::close(opened);
}

// The title of a link, shown while the mouse rests on it, is shown as the text it is: a title
// holding markup draws in no file it names.
TEST(HelpFiles, ALinksTitleDrawsInNoFile) {
    HelpFolders folders;
    TempFolder elsewhere;
    const std::string picture = elsewhere / "named.png";
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(picture), "PNG"));
    ASSERT_TRUE(sys::WriteWholeFile(folders.root / "help/Topic.html",
                                    "<p><a href=\"Topic.html\" title=\"<img src='" + picture +
                                        "' width=40 height=40>\">the link's words</a></p>"));
    forms::ScriptedUi ui;
    forms::HelpBrowser browser;
    browser.resize(640, 480);
    browser.show();
    browser.setSource(
        QUrl::fromLocalFile(QString::fromStdString(folders.root / "help/Topic.html")));
    (void)browser.grab();
    const int opened = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(opened, 0);
    ASSERT_GE(::inotify_add_watch(opened, picture.c_str(), IN_OPEN | IN_ACCESS), 0);
    QTextCursor onLink(browser.document());
    onLink.setPosition(3);
    const QPoint at = browser.cursorRect(onLink).center();
    QHelpEvent rest(QEvent::ToolTip, at, browser.viewport()->mapToGlobal(at));
    QApplication::sendEvent(browser.viewport(), &rest);
    ASSERT_TRUE(QToolTip::isVisible());
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel"))
            (void)widget->grab();  // laid out and drawn as the person sees it
    }
    EXPECT_NE(QToolTip::text().indexOf("named.png"), -1) << QToolTip::text().toStdString();
    char events[4096];
    EXPECT_LE(::read(opened, events, sizeof events), 0) << "the title read the file it names";
    QToolTip::hideText();
    ::close(opened);
}

// A link in a page that is shown leads to a page that cannot be shown promptly: the message names
// that page and the viewer stays on the page it showed.
TEST(HelpPageRefusal, ALinkToAHostilePageSaysSoAndStaysOnItsPage) {
    HelpFolders folders;
    ASSERT_TRUE(sys::WriteWholeFile(folders.root / "help/Topic.html",
                                    "<p>See <a href=\"deep.html\">more</a>.</p>"));
    // Refused for its nesting: small enough to be laid out quickly, should the check be skipped.
    ASSERT_TRUE(sys::WriteWholeFile(folders.root / "help/deep.html", NestedTables(4)));
    forms::ScriptedUi ui;
    forms::HelpBrowser browser;
    browser.setSource(
        QUrl::fromLocalFile(QString::fromStdString(folders.root / "help/Topic.html")));
    ASSERT_TRUE(ui.Boxes().empty());
    browser.setSource(QUrl("deep.html"));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "The help page " + folders.root / "help/deep.html" +
                                      " cannot be shown: its tables are nested more than 3 deep.");
    EXPECT_EQ(browser.source().fileName().toStdString(), "Topic.html");
}

// The script answers boxes; help goes to the real service, which starts the viewer.
class RealHelpUi : public forms::ScriptedUi {
  public:
    void ShowHelp(const std::string& topic) override { real.ShowHelp(topic); }
    forms::QtUi real;
};

// Help pressed in a window returns at once, whatever the page holds; the viewer, a program of its
// own, shows the page or says why it cannot.
TEST(HelpViewer, HelpPressedReturnsAtOnceAndTheViewerShowsThePageOrSaysWhy) {
    HelpFolders folders;
    test_support::HelpOutcome outcome;
    const std::string path = folders.root / "help/Topic.html";
    for (const HostilePage& page : HostilePages()) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(sys::WriteWholeFile(path, page.html));
        RealHelpUi ui;
        QPushButton help("Help");
        QObject::connect(&help, &QPushButton::clicked, [] { forms::Ui().ShowHelp("Topic"); });
        help.show();
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(&help, Qt::LeftButton);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_TRUE(ui.Boxes().empty());
        const std::string expected =
            *page.why ? "refused: The help page " + path + " cannot be shown: " + page.why + "."
                      : "shown";
        EXPECT_EQ(outcome.Take(), expected);
    }
}

// A page the check lets through that still keeps the viewer busy beyond its patience (here a
// table of 1800 cells against a patience of a few milliseconds) is given up, by the
// viewer alone, with a message naming the page.
TEST(HelpViewer, APageThatKeepsTheViewerBusyIsGivenUp) {
    HelpFolders folders;
    test_support::HelpOutcome outcome;
    const std::string path = folders.root / "help/Topic.html";
    ASSERT_TRUE(sys::WriteWholeFile(
        path, "<table>" + Repeat("<tr>" + Repeat("<td>x", 30), 60) + "</table>"));
    ::setenv("OMBRIX_HELP_PATIENCE_MS", "5", 1);
    ASSERT_TRUE(forms::StartHelpViewer(path));
    const std::string told = outcome.Take();
    ::unsetenv("OMBRIX_HELP_PATIENCE_MS");
    EXPECT_EQ(told, "given up: The help page " + path +
                        " could not be shown: it kept the help viewer busy for more than 0.005 "
                        "seconds.");
}

// Without its viewer, Help says so at once.
TEST(HelpViewer, AMissingViewerIsToldAtOnce) {
    HelpFolders folders;
    ASSERT_TRUE(sys::WriteWholeFile(folders.root / "help/Topic.html", "<p>a page</p>"));
    test_support::HelpOutcome outcome;
    ::setenv("OMBRIX_PROGRAM_DIR", folders.root.path().c_str(), 1);  // no viewer there
    RealHelpUi ui;
    forms::Ui().ShowHelp("Topic");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "Help cannot be shown: the help viewer could not be started.");
}

}  // namespace
