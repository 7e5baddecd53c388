// The check a help page passes before it is shown, and the reading of the files a page draws in.
#include "platform/forms/help_page.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace forms {
namespace {

// The deepest nesting of tables within the frame.
int TableDepth(const QTextFrame& frame) {
    int deepest = 0;
    for (const QTextFrame* child : frame.childFrames()) {
        const int own = qobject_cast<const QTextTable*>(child) ? 1 : 0;
        deepest = std::max(deepest, own + TableDepth(*child));
    }
    return deepest;
}

// The page's text as the browser decodes a page: by its byte-order mark or its meta charset,
// else as UTF-8.
QString DecodedAsTheBrowserDoes(std::string_view html) {
    const QByteArrayView bytes(html.data(), static_cast<qsizetype>(html.size()));
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

std::string Refusal(const std::string& path, const std::string& why) {
    return "The help page " + sys::NativePath(path) + " cannot be shown: " + why + ".";
}

// The largest span counted; larger ones are refused all the same.
constexpr std::int64_t kLargestSpan = 1000000000;

// The tag starting after a '<': its name in lower case and its text up to the next '>'.
struct Tag {
    std::string name;
    std::string text;
};

Tag TagAt(std::string_view html, size_t start) {
    Tag tag;
    size_t end = html.find('>', start);
    if (end == std::string_view::npos)
        end = html.size();
    for (size_t i = start; i < end; ++i)
        tag.text += static_cast<char>(std::tolower(static_cast<unsigned char>(html[i])));
    size_t nameStart = tag.text.starts_with('/') ? 1 : 0;
    size_t nameEnd = nameStart;
    while (nameEnd < tag.text.size() && std::isalnum(static_cast<unsigned char>(tag.text[nameEnd])))
        ++nameEnd;
    tag.name = tag.text.substr(0, nameEnd);
    return tag;
}

// The largest value the browser could read for the attribute wherever its name stands in the tag:
// its digits, the largest span for a value it decodes first (a character reference), else 1.
std::int64_t SpanIn(const std::string& tag, const std::string& attribute) {
    std::int64_t largest = 1;
    for (size_t at = tag.find(attribute); at != std::string::npos;
         at = tag.find(attribute, at + 1)) {
        size_t i = at + attribute.size();
        auto skip = [&](const char* characters) {
            while (i < tag.size() && std::strchr(characters, tag[i]) && tag[i] != '\0')
                ++i;
        };
        skip(" \t\r\n\f");
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        skip(" \t\r\n\f\"'+");
        if (i < tag.size() && tag[i] == '&') {
            largest = kLargestSpan;
            continue;
        }
        std::int64_t value = 0;
        for (; i < tag.size() && std::isdigit(static_cast<unsigned char>(tag[i])); ++i)
            value = std::min(kLargestSpan, value * 10 + (tag[i] - '0'));
        largest = std::max(largest, value);
    }
    return largest;
}

// At most how many cells the grids of the page's tables hold: no row is wider than the widest
// row's spans together plus every span that reaches down from rows above, and no table has more
// rows than the page has row tags, and one more.
std::int64_t DeclaredCells(std::string_view html) {
    std::int64_t widestRow = 0;
    std::int64_t row = 0;
    std::int64_t reachingDown = 0;
    std::int64_t rows = 1;
    for (size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        const Tag tag = TagAt(html, at + 1);
        if (tag.name == "tr" || tag.name == "table" || tag.name == "/table") {
            widestRow = std::max(widestRow, row);
            row = 0;
            rows += tag.name == "tr" ? 1 : 0;
        } else if (tag.name == "td" || tag.name == "th") {
            const std::int64_t columns = SpanIn(tag.text, "colspan");
            row += columns;
            if (SpanIn(tag.text, "rowspan") > 1)
                reachingDown += columns;
        }
    }
    widestRow = std::max(widestRow, row);
    return (widestRow + reachingDown) * rows;
}

// True when the file lies in the help or pictures folder of the program folder, wherever the
// links on its way lead.
bool InHelpFolders(const std::string& path) {
    const std::string file = sys::CanonicalPath(path);
    for (const char* folder : {"help", "pictures"}) {
        const std::string place = sys::JoinPath(sys::ProgramRoot(), folder);
        if (!sys::FolderExists(place))
            continue;
        const std::string canonical = sys::CanonicalPath(place) + "/";
        if (file.compare(0, canonical.size(), canonical) == 0)
            return true;
    }
    return false;
}

// Reads at most `largest` bytes and one more from a descriptor that never waits.
std::optional<QByteArray> ReadBounded(int fd, std::int64_t largest) {
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(buffer, n);
        if (bytes.size() > largest)
            return std::nullopt;
    }
}

}  // namespace

std::optional<QByteArray> HelpFileBytes(const std::string& path, std::int64_t largest) {
    if (!InHelpFolders(path))
        return std::nullopt;
    // Opening a pipe without O_NONBLOCK would wait for a writer; reading a device or a file of
    // the kernel's could wait for good. Only a plain file is read, and nothing ever waits.
    const int fd =
        ::open(sys::NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= largest)
        bytes = ReadBounded(fd, largest);
    ::close(fd);
    return bytes;
}

HtmlNesting MeasureNesting(std::string_view html) {
    HtmlNesting nesting;
    nesting.markup = static_cast<int>(std::count(html.begin(), html.end(), '<'));
    if (nesting.markup > kMostHelpMarkup)
        return nesting;  // reading it could take long itself
    nesting.cells = DeclaredCells(html);
    if (nesting.cells > kMostHelpTableCells)
        return nesting;  // the browser would build every cell while reading it
    // The browser's own reading builds the document; nothing is laid out until it is asked for.
    QTextDocument document;
    document.setHtml(DecodedAsTheBrowserDoes(html));
    nesting.tables = TableDepth(*document.rootFrame());
    return nesting;
}

std::string HelpPageRefusal(const std::string& path, QByteArray* checked) {
    const std::string tooLarge =
        "it is larger than " + std::to_string(kLargestHelpPage / 1024) + " KB";
    const std::int64_t length = sys::FileLength(path);
    if (length > kLargestHelpPage)
        return Refusal(path, tooLarge);  // never read whole
    std::optional<QByteArray> bytes = HelpFileBytes(path, kLargestHelpPage);
    if (!bytes)
        return Refusal(path, "it is no plain file of the program's help folder that can be read");
    const std::string_view html(bytes->constData(), static_cast<size_t>(bytes->size()));
    const HtmlNesting nesting = MeasureNesting(html);
    if (nesting.markup > kMostHelpMarkup)
        return Refusal(path, "it holds more than " + std::to_string(kMostHelpMarkup) + " tags");
    if (nesting.cells > kMostHelpTableCells)
        return Refusal(
            path, "its tables declare more than " + std::to_string(kMostHelpTableCells) + " cells");
    if (nesting.tables > kDeepestHelpTables)
        return Refusal(path, "its tables are nested more than " +
                                 std::to_string(kDeepestHelpTables) + " deep");
    if (checked)
        *checked = *bytes;
    return "";
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    const QUrl page = source().resolved(name);
    if (!page.isLocalFile())
        return;  // help is only the program's own pages
    QByteArray bytes;
    const std::string refusal = HelpPageRefusal(page.toLocalFile().toStdString(), &bytes);
    if (!refusal.empty()) {
        Ui().MessageBox(refusal, "Help", Buttons::Ok, Icon::Warning);
        return;
    }
    checkedPage_ = page;
    checkedBytes_ = bytes;
    QTextBrowser::doSetSource(name, type);
    checkedPage_.clear();
    checkedBytes_.clear();
}

// A file refused is given as something empty, never as nothing: for nothing the document would
// open the file itself, and for a picture that does not decode the picture handler would load it
// from its name.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl resource = source().resolved(name);
    if (type == QTextDocument::HtmlResource && resource == checkedPage_)
        return checkedBytes_;
    const std::int64_t largest =
        type == QTextDocument::HtmlResource ? kLargestHelpPage : kLargestHelpResource;
    std::optional<QByteArray> bytes;
    if (resource.isLocalFile())
        bytes = HelpFileBytes(resource.toLocalFile().toStdString(), largest);
    if (type != QTextDocument::ImageResource)
        return bytes ? *bytes : QByteArray("");
    QImage picture = bytes ? QImage::fromData(*bytes) : QImage();
    if (picture.isNull()) {
        picture = QImage(1, 1, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
    }
    return picture;
}

}  // namespace forms
