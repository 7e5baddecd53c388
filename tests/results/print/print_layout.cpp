// The layout of a printed PDF read back: word boxes from pdftotext, drawn lines from pdftocairo's
// SVG drawing of each page, and the checks of a layout.
#include "print_layout.h"

#include <QRegularExpression>
#include <QTransform>
#include <QXmlStreamReader>
#include <cstdio>
#include <regex>

#include "platform/print/print_job.h"
#include "print_fixture.h"

namespace {

// Reads back the geometry of a printed PDF. PdfWordBoxes parses the word boxes that pdftotext
// -bbox writes. PdfStrokes runs pdftocairo -svg once per page and walks the SVG, composing each
// element's transform with its parents' and cutting stroked paths into straight pieces.
// LayoutFaults checks every word against the frame from PrintableFrame, against the other words,
// and against those pieces. ParseTransform reads only a six-number matrix(...) or a translate(...)
// and gives the identity for anything else.
QTransform ParseTransform(const QString& text) {
    static const QRegularExpression matrix(R"(matrix\(([^)]*)\))");
    static const QRegularExpression translate(R"(translate\(([^)]*)\))");
    const QRegularExpressionMatch m = matrix.match(text);
    if (m.hasMatch()) {
        const QStringList n = m.captured(1).split(QRegularExpression("[ ,]+"), Qt::SkipEmptyParts);
        if (n.size() == 6)
            return QTransform(n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble(),
                              n[4].toDouble(), n[5].toDouble());
    }
    const QRegularExpressionMatch t = translate.match(text);
    if (t.hasMatch()) {
        const QStringList n = t.captured(1).split(QRegularExpression("[ ,]+"), Qt::SkipEmptyParts);
        return QTransform::fromTranslate(n.value(0).toDouble(), n.value(1).toDouble());
    }
    return {};
}

// The straight pieces of an SVG path of absolute M, L, H, V, C and Z commands.
void AddPathPieces(const QString& d, const QTransform& at, int page,
                   std::vector<PdfStroke>& strokes) {
    // Tokens are command letters and decimal numbers with an optional exponent; the commas and
    // spaces between them fall away.
    static const QRegularExpression token(R"([MLHVCZmlhvcz]|-?[0-9.]+(?:e-?[0-9]+)?)");
    QStringList items;
    for (auto it = token.globalMatch(d); it.hasNext();)
        items << it.next().captured(0);
    QPointF current, start;
    QChar command;
    qsizetype i = 0;
    // When the numbers run out it reads 0, so a path cut short still ends inside the list.
    auto number = [&] { return i < items.size() ? items[i++].toDouble() : 0.0; };
    // The coordinates in the order they stand: x first.
    auto point = [&] {
        const double x = number();
        return QPointF(x, number());
    };
    auto lineTo = [&](QPointF next) {
        strokes.push_back({page, at.map(current), at.map(next)});
        current = next;
    };
    // A number with no letter before it repeats the last command, as SVG allows; after an M the
    // repeat is an L.
    while (i < items.size()) {
        if (items[i][0].isLetter())
            command = items[i++][0];
        switch (command.toUpper().toLatin1()) {
            case 'M':
                current = start = point();
                command = 'L';
                break;
            case 'L':
                lineTo(point());
                break;
            case 'H':
                lineTo(QPointF(number(), current.y()));
                break;
            case 'V':
                lineTo(QPointF(current.x(), number()));
                break;
            case 'C':
                // The two control points are read and dropped, so a curve is checked as the
                // straight chord to its end point.
                point(), point();
                lineTo(point());
                break;
            case 'Z':
                lineTo(start);
                break;
            default:
                // Reached for a number that comes before any command letter; that number is
                // skipped.
                ++i;
        }
    }
}

bool Stroked(const QString& style) {
    // A path with no stroke property, or with stroke:none, only fills and draws no line.
    return style.contains("stroke:") && !style.contains("stroke:none");
}

void AddPageStrokes(const QString& svg, int page, std::vector<PdfStroke>& strokes) {
    QXmlStreamReader xml(svg);
    // Starting with the identity gives the outermost element something to compose with.
    std::vector<QTransform> transforms{QTransform()};
    int defs = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType type = xml.readNext();
        if (type == QXmlStreamReader::StartElement) {
            const auto attributes = xml.attributes();
            const QTransform own = ParseTransform(attributes.value("transform").toString());
            // In Qt's row-vector order, own * parent applies the element's own transform first and
            // then its parents'.
            transforms.push_back(own * transforms.back());
            if (xml.name() == u"defs")
                ++defs;
            if (defs == 0 && xml.name() == u"path" && Stroked(attributes.value("style").toString()))
                AddPathPieces(attributes.value("d").toString(), transforms.back(), page, strokes);
        } else if (type == QXmlStreamReader::EndElement) {
            if (xml.name() == u"defs")
                --defs;
            // Each start element pushed exactly one transform, whether or not it had a transform
            // attribute, so each end pops only its own.
            transforms.pop_back();
        }
    }
}

std::string BoxText(const QRectF& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f,%.1f)-(%.1f,%.1f)", r.left(), r.top(), r.right(),
                  r.bottom());
    return text;
}

// The part of a word's box its letters surely cover: the box holds the font's whole height and
// the letters' full advance.
QRectF Ink(const QRectF& box) {
    // Example: a box 12 points high with its top at 100 keeps ink from 103 to 109, and half a
    // point less on each side.
    const double dy = box.height() * 0.25;
    return box.adjusted(0.5, dy, -0.5, -dy);
}

bool Crosses(const PdfStroke& s, const QRectF& box) {
    const QRectF ink = Ink(box);
    // Lines of the frame are horizontal or vertical.
    if (std::abs(s.from.y() - s.to.y()) < 0.01) {
        const double y = s.from.y();
        // Example: a horizontal piece at y 105 running from x 90 to 200 crosses an ink area from
        // 103 to 109 high and 95 to 130 wide.
        return y > ink.top() && y < ink.bottom() && std::max(s.from.x(), s.to.x()) > ink.left() &&
               std::min(s.from.x(), s.to.x()) < ink.right();
    }
    if (std::abs(s.from.x() - s.to.x()) < 0.01) {
        const double x = s.from.x();
        return x > ink.left() && x < ink.right() && std::max(s.from.y(), s.to.y()) > ink.top() &&
               std::min(s.from.y(), s.to.y()) < ink.bottom();
    }
    // A slanted piece counts only when one of its end points lies in the ink.
    return ink.contains(s.from) || ink.contains(s.to);
}

// The width of one character of a word: the report fonts are of fixed pitch, so a blank of the
// line is as wide.
double CharacterWidth(const PdfWordBox& w) {
    int characters = 0;
    for (unsigned char c : w.text)
        characters += (c & 0xC0) != 0x80;
    return characters > 0 ? w.box.width() / characters : 0;
}

bool SameLine(const PdfWordBox& a, const PdfWordBox& b) {
    // Two words are on one line when their ink bands overlap vertically on the same page.
    return a.page == b.page && Ink(a.box).top() < Ink(b.box).bottom() &&
           Ink(b.box).top() < Ink(a.box).bottom();
}

// The word that follows a word on its line: the nearest one that starts to the right of its start.
const PdfWordBox* NextOnLine(const std::vector<PdfWordBox>& words, const PdfWordBox& a) {
    const PdfWordBox* next = nullptr;
    for (const PdfWordBox& b : words) {
        if (&b != &a && SameLine(a, b) && b.box.left() > a.box.left() &&
            (!next || b.box.left() < next->box.left()))
            next = &b;
    }
    return next;
}

}  // namespace

QRectF PrintableFrame(const std::filesystem::path& folder, int dpi) {
    // The job is begun only to read its page rectangle at this resolution, then aborted; frame.pdf
    // is scratch.
    auto job = print::PrintJob::ToPdf((folder / "frame.pdf").string(), "frame", dpi);
    job->Begin();
    const QRectF r = job->PageRect();
    job->Abort();
    // Converts device pixels to points: at 300 dpi, 75 pixels are 18 points.
    const double scale = 72.0 / dpi;
    return QRectF(r.left() * scale, r.top() * scale, r.width() * scale, r.height() * scale);
}

std::vector<PdfWordBox> PdfWordBoxes(const std::filesystem::path& pdf) {
    const std::string html = CommandOutput("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
    std::vector<PdfWordBox> words;
    int page = 0;
    const std::regex item(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), item);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Each <page match advances the page count, starting from 1, and every word takes the
        // latest page seen.
        if (m[0].str().rfind("<page", 0) == 0) {
            ++page;
            continue;
        }
        const double x0 = std::stod(m[1]), y0 = std::stod(m[2]);
        words.push_back(
            {m[5].str(), page, QRectF(QPointF(x0, y0), QPointF(std::stod(m[3]), std::stod(m[4])))});
    }
    return words;
}

std::vector<PdfStroke> PdfStrokes(const std::filesystem::path& pdf, int pages) {
    std::vector<PdfStroke> strokes;
    // One call per page, so each piece is tagged with its own page.
    for (int page = 1; page <= pages; ++page) {
        const std::string svg =
            CommandOutput("pdftocairo -svg -f " + std::to_string(page) + " -l " +
                          std::to_string(page) + " '" + pdf.string() + "' - 2>/dev/null");
        AddPageStrokes(QString::fromStdString(svg), page, strokes);
    }
    return strokes;
}

std::vector<std::string> LayoutFaults(const std::filesystem::path& pdf, const QRectF& frame) {
    const std::vector<PdfWordBox> words = PdfWordBoxes(pdf);
    int pages = 0;
    // The last page that holds a word sets how many pages' lines are read.
    for (const PdfWordBox& w : words)
        pages = std::max(pages, w.page);
    const std::vector<PdfStroke> strokes = PdfStrokes(pdf, pages);
    std::vector<std::string> faults;
    auto where = [](const PdfWordBox& w) {
        return "page " + std::to_string(w.page) + " \"" + w.text + "\" " + BoxText(w.box);
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const PdfWordBox& a = words[i];
        if (!frame.contains(a.box))
            faults.push_back(where(a) + " leaves the frame " + BoxText(frame));
        // Each word is paired only with the words after it, so each overlap is reported once.
        for (size_t j = i + 1; j < words.size(); ++j) {
            const PdfWordBox& b = words[j];
            if (a.page == b.page && Ink(a.box).intersects(Ink(b.box)))
                faults.push_back(where(a) + " overlaps " + where(b));
        }
        // Two texts of a line stand a blank apart at least: pdftotext keeps texts closer than
        // about a tenth of the font's size as one word, and texts a little further apart read as
        // one ("Treatment:25.00").
        const PdfWordBox* next = NextOnLine(words, a);
        // Example: "Treatment:" is 50 points wide over 10 characters, so 5 points per character.
        // If "25.00" is also 5 points per character, the blank is 4.5, and a gap of 3 points is
        // reported.
        const double blank = next ? 0.9 * std::min(CharacterWidth(a), CharacterWidth(*next)) : 0;
        if (next && !Ink(a.box).intersects(Ink(next->box)) &&
            next->box.left() - a.box.right() < blank)
            faults.push_back(where(a) + " touches " + where(*next));
        for (const PdfStroke& s : strokes) {
            if (s.page == a.page && Crosses(s, a.box)) {
                faults.push_back(where(a) + " is crossed by the line " +
                                 BoxText(QRectF(s.from, s.to).normalized()));
                // One crossing line is enough to report a word, so later lines are not checked for
                // it.
                break;
            }
        }
    }
    return faults;
}
