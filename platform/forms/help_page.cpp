// The check a help page passes before it is shown, and the reading of the files a page draws in.
#include "platform/forms/help_page.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QHelpEvent>
#include <QImage>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/forms/picture_reader.h"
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

// What stands for a file that is not read: something empty, never nothing (for nothing the
// document would be handed on to a loader of Qt's), and for a picture a blank one that needs no
// decoding (bytes that do not decode would have every picture plugin tried on them, or the
// picture loaded from its name).
QVariant EmptyResource(int type) {
    if (type != QTextDocument::ImageResource)
        return QByteArray("");
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

// A document that draws in nothing: reading a page already sets the pictures of a body, a table
// or a cell as their background, through the document's loader, and Qt's own loader reads any
// file a page names (a device without end, a pipe that waits). The check only counts what the
// page builds, so every file is given as empty.
class DocumentReadingNothing : public QTextDocument {
  protected:
    QVariant loadResource(int type, const QUrl&) override { return EmptyResource(type); }
};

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

// The span a cell's attribute value gives, read as the browser reads a whole number, or larger:
// its leading digits (after blanks and a sign), the largest span for a value that held a
// character reference (decoded before it is read), 1 for no number. A number is read for its
// size whatever its sign: a negative spacing or padding keeps the browser's layout as busy as a
// positive one, and a negative span is counted as large as it could be taken.
std::int64_t SpanOf(const QString& value, bool hadReference) {
    if (hadReference)
        return kLargestSpan;
    qsizetype i = 0;
    while (i < value.size() && (value[i].isSpace() || value[i] == u'+' || value[i] == u'-'))
        ++i;
    std::int64_t span = 0;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i)
        span = std::min(kLargestSpan, span * 10 + (value[i].unicode() - u'0'));
    return std::max<std::int64_t>(span, 1);
}

// The largest number written anywhere in a text (a style), as large as it can be read: the largest
// span for a text that held a character reference, 0 for none.
std::int64_t LargestNumberIn(const QString& text, bool hadReference) {
    if (hadReference)
        return kLargestSpan;
    std::int64_t largest = 0;
    std::int64_t number = 0;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            number = std::min(kLargestSpan, number * 10 + (c.unicode() - u'0'));
            largest = std::max(largest, number);
        } else {
            number = 0;
        }
    }
    return largest;
}

// The attributes that set a length the browser lays out (spacing, padding, a border, a size).
bool IsLengthAttribute(const QString& key) {
    for (const char16_t* name : {u"cellspacing", u"cellpadding", u"border", u"width", u"height",
                                 u"size", u"hspace", u"vspace"}) {
        if (key == QStringView(name))
            return true;
    }
    return false;
}

// A tag as the browser's reader takes it: its name in lower case ("/name" for an end tag, "" for
// a comment or declaration), the spans of a cell and the largest length it sets.
struct Tag {
    QString name;
    std::int64_t columns = 1;
    std::int64_t rows = 1;
    std::int64_t length = 0;
};

// Takes the page's tags apart the way the browser's reader does, so that a tag the reader sees is
// seen here too: blanks after '<', values in quotes (a '>' within them ends nothing), comments
// (ended only by "-->"), declarations and end tags (ended by the next '>').
class TagReader {
  public:
    explicit TagReader(const QString& text) : text_(text) {}

    // The text up to the next end tag of that name (a style sheet), and past that tag.
    QString TextUpTo(QStringView endTag) {
        const qsizetype at = text_.indexOf(endTag, pos_, Qt::CaseInsensitive);
        const qsizetype end = at < 0 ? text_.size() : at;
        const QString text = text_.mid(pos_, end - pos_);
        pos_ = end;
        return text;
    }

    // The next tag, or nullopt at the end of the page.
    std::optional<Tag> Next() {
        pos_ = text_.indexOf(u'<', pos_);
        if (pos_ < 0) {
            pos_ = text_.size();
            return std::nullopt;
        }
        ++pos_;
        EatSpace();
        Tag tag;
        if (Has(u'!'))
            SkipDeclaration();
        else if (Has(u'/'))
            ReadEndTag(tag);
        else
            ReadStartTag(tag);
        return tag;
    }

  private:
    bool Has(char16_t c, qsizetype ahead = 0) const {
        return pos_ + ahead < text_.size() && text_[pos_ + ahead] == c;
    }
    void EatSpace() {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
    }
    void SkipPast(QStringView end) {
        const qsizetype at = text_.indexOf(end, pos_);
        pos_ = at < 0 ? text_.size() : at + end.size();
    }
    void SkipDeclaration() {
        ++pos_;
        if (Has(u'-') && Has(u'-', 1)) {
            pos_ += 2;
            SkipPast(u"-->");
        } else {
            SkipPast(u">");
        }
    }
    // A word: quoted up to its closing quote, else up to a blank, '=', '<', '>' or "/>".
    QString Word(bool& hadReference) {
        QString word;
        if (Has(u'"') || Has(u'\'')) {
            const QChar quote = text_[pos_++];
            while (pos_ < text_.size() && text_[pos_] != quote)
                word += text_[pos_++];
            ++pos_;
        } else {
            while (pos_ < text_.size()) {
                const QChar c = text_[pos_];
                if (c == u'>' || c == u'<' || c == u'=' || c.isSpace() ||
                    (c == u'/' && Has(u'>', 1)))
                    break;
                word += c;
                ++pos_;
            }
        }
        hadReference = hadReference || word.contains(u'&');
        return word;
    }
    void ReadEndTag(Tag& tag) {
        ++pos_;
        bool ignored = false;
        tag.name = u'/' + Word(ignored).toLower().trimmed();
        SkipPast(u">");
    }
    void ReadStartTag(Tag& tag) {
        bool ignored = false;
        tag.name = Word(ignored).toLower();
        ReadAttributes(tag);
        while (pos_ < text_.size() && text_[pos_] != u'>')
            ++pos_;
        ++pos_;
    }
    void ReadAttributes(Tag& tag) {
        while (pos_ < text_.size()) {
            EatSpace();
            if (Has(u'>') || Has(u'/'))
                return;
            bool keyReference = false;
            const QString key = Word(keyReference).toLower();
            if (key.isEmpty())
                return;
            EatSpace();
            if (!Has(u'='))
                continue;
            ++pos_;
            EatSpace();
            bool valueReference = keyReference;
            const QString value = Word(valueReference);
            // A name written with a character reference may decode to either.
            if (key == u"colspan" || keyReference)
                tag.columns = std::max(tag.columns, SpanOf(value, valueReference));
            if (key == u"rowspan" || keyReference)
                tag.rows = std::max(tag.rows, SpanOf(value, valueReference));
            if (IsLengthAttribute(key) || keyReference)
                tag.length = std::max(tag.length, SpanOf(value, valueReference));
            if (key == u"style" || keyReference)
                tag.length = std::max(tag.length, LargestNumberIn(value, valueReference));
        }
    }

    const QString& text_;
    qsizetype pos_ = 0;
};

// At most how many cells the grids of the page's tables hold, all tables together: no row is
// wider than the widest row's spans together plus every span that reaches down from rows above,
// and the tables have no more rows together than the page has row and table tags, and one more.
// Each table counts its own rows: a table within a cell neither ends nor narrows the row around
// it, and cells after the end of a table (the browser makes a table of them too) go on the row
// they stand in.
// The largest length the tags and style sheets set is measured on the way.
struct DeclaredLayout {
    std::int64_t cells = 0;
    std::int64_t length = 0;
};

DeclaredLayout MeasureTags(const QString& html) {
    DeclaredLayout layout;
    std::int64_t widestRow = 0;
    std::vector<std::int64_t> openRows{0};  // the row under way of each table open, page first
    std::int64_t reachingDown = 0;
    std::int64_t rows = 1;
    auto endRow = [&] {
        widestRow = std::max(widestRow, openRows.back());
        openRows.back() = 0;
    };
    TagReader reader(html);
    while (const std::optional<Tag> tag = reader.Next()) {
        layout.length = std::max(layout.length, tag->length);
        if (tag->name == u"style")
            layout.length =
                std::max(layout.length, LargestNumberIn(reader.TextUpTo(u"</style"), false));
        if (tag->name == u"table") {
            openRows.push_back(0);
            ++rows;
        } else if (tag->name == u"/table" && openRows.size() > 1) {
            endRow();
            openRows.pop_back();
        } else if (tag->name == u"tr") {
            endRow();
            ++rows;
        } else if (tag->name == u"td" || tag->name == u"th") {
            openRows.back() += tag->columns;
            if (tag->rows > 1)
                reachingDown += tag->columns;
        }
    }
    for (const std::int64_t row : openRows)
        widestRow = std::max(widestRow, row);
    layout.cells = (widestRow + reachingDown) * rows;
    return layout;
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
    const QString text = DecodedAsTheBrowserDoes(html);
    const DeclaredLayout layout = MeasureTags(text);
    nesting.cells = layout.cells;
    nesting.length = layout.length;
    if (nesting.cells > kMostHelpTableCells || nesting.length > kLongestHelpLength)
        return nesting;  // the browser would build every cell, or lay out without end
    // The browser's own reading builds the document; nothing is laid out until it is asked for.
    DocumentReadingNothing document;
    document.setHtml(text);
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
    if (nesting.length > kLongestHelpLength)
        return Refusal(path, "it sets a spacing, padding, border or size larger than " +
                                 std::to_string(kLongestHelpLength));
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

bool HelpBrowser::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTextBrowser::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    ShowTitle(viewport()->mapFrom(this, help->pos()), help->globalPos());
    return true;
}

bool HelpBrowser::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTextBrowser::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    ShowTitle(help->pos(), help->globalPos());
    return true;
}

void HelpBrowser::ShowTitle(QPoint viewportPosition, QPoint globalPosition) {
    const QString title = cursorForPosition(viewportPosition).charFormat().toolTip();
    if (title.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(globalPosition, Qt::convertFromPlainText(title), this);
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
    if (!bytes)
        return EmptyResource(type);
    if (type != QTextDocument::ImageResource)
        return *bytes;
    const QImage picture = PictureFromBytes(*bytes);
    return picture.isNull() ? EmptyResource(type) : QVariant(picture);
}

}  // namespace forms
