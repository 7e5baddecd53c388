// The check a help page passes before it is shown: the text browser reads and lays a page out in
// the user interface thread, and a page too large, with too much markup or with tables nested too
// deep keeps it busy for minutes.
#pragma once

#include <QTextBrowser>
#include <cstdint>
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

// What a page holds for the browser: how many tags it may have (every '<' counted, wherever it
// stands) and how deep its tables nest in the document the browser builds from it (read as the
// browser reads it, before anything is laid out). The tables are counted only within the limit
// of markup, and are 0 beyond it.
struct HtmlNesting {
    int markup = 0;
    int tables = 0;
};
HtmlNesting MeasureNesting(std::string_view html);

// Why the help page at this path cannot be shown promptly, naming the file; empty when it can.
std::string HelpPageRefusal(const std::string& path);

// The largest picture or other file a help page may draw in.
inline constexpr std::int64_t kLargestHelpResource = 8 * 1024 * 1024;  // bytes

// The help viewer's browser: it follows a link only to a page that passes the check (otherwise
// the person is told why), and draws in only plain files of a bounded size (never a pipe or a
// device, which would keep it reading).
class HelpBrowser : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;

  protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};

}  // namespace forms
