// The check a help page passes before it is shown, and the reading of the files a page draws in:
// the text browser reads and lays a page out in one thread, and a page too large, with too much
// markup, with tables nested too deep or declaring a huge grid of cells keeps it busy for minutes.
#pragma once

#include <QTextBrowser>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

// Limits with room to spare over the shipped pages (a few KB, some hundred tags, no tables):
// within them the browser reads and lays a page out in well under a second. Beyond them the time
// grows quickly: reading grows with the square of the tags nested, laying out doubles with each
// level of tables within tables.
inline constexpr std::int64_t kLargestHelpPage = 64 * 1024;  // bytes
inline constexpr int kMostHelpMarkup = 2000;                 // '<' characters, each a possible tag
inline constexpr int kDeepestHelpTables = 3;                 // tables within tables
// Cells of the grids the tables declare: a cell spanning columns pushes the cells of its rows and
// of the rows it spans to the right, and the browser builds every cell of the grid that makes.
inline constexpr std::int64_t kMostHelpTableCells = 10000;
// The largest spacing, padding, border, width, height or size a page may set, in the attributes
// of its tags or in its styles: the browser's layout takes minutes over a table spaced by
// thousands of millions of pixels.
inline constexpr std::int64_t kLongestHelpLength = 10000;

// What a page holds for the browser: how many tags it may have (every '<' counted, wherever it
// stands), at most how many cells the grids of its tables hold (counted from the tags, with every
// span as large as the browser could read it), and how deep its tables nest in the document the
// browser builds from it (read as the browser reads it, before anything is laid out), and the
// largest number a length attribute or a style sets (every number of a style counted). The tables
// are counted only within the limits of markup, cells and lengths, and are 0 beyond them.
struct HtmlNesting {
    int markup = 0;
    std::int64_t cells = 0;
    std::int64_t length = 0;
    int tables = 0;
};
HtmlNesting MeasureNesting(std::string_view html);

// Why the help page at this path cannot be shown promptly, naming the file; empty when it can,
// and then the bytes checked are given in `checked` when asked for (to be shown as they are).
std::string HelpPageRefusal(const std::string& path, QByteArray* checked = nullptr);

// The largest picture or other file a help page may draw in.
inline constexpr std::int64_t kLargestHelpResource = 8 * 1024 * 1024;  // bytes

// The bytes of a file a help page shows or draws in: only a plain file of the program folder's
// help/ or pictures/ folders (wherever a link there leads), of at most `largest` bytes, read
// without ever waiting (a pipe, a device or a file of the kernel's is never read); nullopt else.
std::optional<QByteArray> HelpFileBytes(const std::string& path, std::int64_t largest);

// The help viewer's browser: it follows a link only to a page that passes the check (otherwise
// the person is told why), and reads pages and draws in files only through HelpFileBytes. The
// title of a link, shown when the mouse rests on it, is shown as the text it is: a title holding
// markup would be read as a page of its own, whose pictures Qt's loader reads from any file.
class HelpBrowser : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;

  protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    void ShowTitle(QPoint viewportPosition, QPoint globalPosition);
    // The page the check passed, shown as it was checked whatever the file holds by then.
    QUrl checkedPage_;
    QByteArray checkedBytes_;
};

}  // namespace forms
