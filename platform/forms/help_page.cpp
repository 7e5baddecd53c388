// The check a help page passes before it is shown.
#include "platform/forms/help_page.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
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

}  // namespace

HtmlNesting MeasureNesting(std::string_view html) {
    HtmlNesting nesting;
    nesting.markup = static_cast<int>(std::count(html.begin(), html.end(), '<'));
    if (nesting.markup > kMostHelpMarkup)
        return nesting;  // reading it could take long itself
    // The browser's own reading builds the document; nothing is laid out until it is asked for.
    QTextDocument document;
    document.setHtml(DecodedAsTheBrowserDoes(html));
    nesting.tables = TableDepth(*document.rootFrame());
    return nesting;
}

std::string HelpPageRefusal(const std::string& path) {
    const std::string tooLarge =
        "it is larger than " + std::to_string(kLargestHelpPage / 1024) + " KB";
    // Not a plain file (missing, a pipe, a device) is refused before it is opened: a pipe would
    // keep the open waiting for a writer, a device would give bytes without end.
    const std::int64_t length = sys::FileLength(path);
    if (length < 0)
        return Refusal(path, "it could not be read");
    if (length > kLargestHelpPage)
        return Refusal(path, tooLarge);  // never read whole
    std::optional<std::string> html = sys::ReadWholeFile(path);
    if (!html)
        return Refusal(path, "it could not be read");
    if (std::int64_t(html->size()) > kLargestHelpPage)  // it grew since its length was taken
        return Refusal(path, tooLarge);
    const HtmlNesting nesting = MeasureNesting(*html);
    if (nesting.markup > kMostHelpMarkup)
        return Refusal(path, "it holds more than " + std::to_string(kMostHelpMarkup) + " tags");
    if (nesting.tables > kDeepestHelpTables)
        return Refusal(path, "its tables are nested more than " +
                                 std::to_string(kDeepestHelpTables) + " deep");
    return "";
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    const QUrl page = source().resolved(name);
    if (page.isLocalFile()) {
        const std::string refusal = HelpPageRefusal(page.toLocalFile().toStdString());
        if (!refusal.empty()) {
            Ui().MessageBox(refusal, "Help", Buttons::Ok, Icon::Warning);
            return;
        }
    }
    QTextBrowser::doSetSource(name, type);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl resource = source().resolved(name);
    if (resource.isLocalFile()) {
        const std::int64_t length = sys::FileLength(resource.toLocalFile().toStdString());
        if (length < 0 || length > kLargestHelpResource)
            return {};
    }
    return QTextBrowser::loadResource(type, name);
}

}  // namespace forms
