// Drawing in the result pages' logical units.
#include "consumer/output/page_drawer.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace consumer {
namespace {

// The inside colour of a page on screen; PageFrame uses white instead when the output mode is 2.
const QColor kBackground(192, 192, 192);

std::string TrimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace

// Main must run before main_ is read, so that main_ holds the main font that every later EndOf
// measures with.
PageDrawer::PageDrawer(QPainter& painter) : p_(painter) {
    Main();
    main_ = p_.font();
}

void PageDrawer::Left(int x, int y, const std::string& text) {
    p_.drawText(QPointF(x, y), QString::fromStdString(text));
}

void PageDrawer::Right(int x, int y, const std::string& text) {
    QFontMetricsF metrics(p_.font(), p_.device());
    // Adds the current font's ascent, rounded, to turn the given top into the baseline that
    // RightOn needs.
    RightOn(x, static_cast<int>(std::lround(y + metrics.ascent())), text);
}

void PageDrawer::RightOn(int x, int y, const std::string& text) {
    QString s = QString::fromStdString(text);
    QFontMetricsF metrics(p_.font(), p_.device());
    // Starts the text one advance width left of x, so that its end lands on x.
    p_.drawText(QPointF(x - metrics.horizontalAdvance(s), y), s);
}

void PageDrawer::Centre(int x, int y, const std::string& text) {
    QString s = QString::fromStdString(text);
    QFontMetricsF metrics(p_.font(), p_.device());
    // Half the advance width to the left centres the text; the ascent moves the baseline down so
    // that y is the text's top.
    p_.drawText(QPointF(x - metrics.horizontalAdvance(s) / 2, y + metrics.ascent()), s);
}

void PageDrawer::Fit(int x, int y, const std::string& text, int right) {
    QString s = QString::fromStdString(text);
    double width = QFontMetricsF(p_.font(), p_.device()).horizontalAdvance(s);
    double room = right - x;
    // Where room is zero or negative, a scale would flip or flatten the text, so it is drawn as it
    // is.
    if (width <= room || room <= 0) {
        Left(x, y, text);
        return;
    }
    p_.save();
    p_.translate(x, y);
    // Scales only across, about x: width 200 in room 150 gives a factor of 0.75. save and restore
    // keep the scale off later drawing.
    p_.scale(room / width, 1.0);
    p_.drawText(QPointF(0, 0), s);
    p_.restore();
}

void PageDrawer::LabelAndRight(int x, int y, const std::string& label, int valueX, int limit,
                               const std::string& value) {
    int width = Width(value);
    // For example, with valueX 348, a label ending at 320 and a value 40 wide, end is max(348, 320
    // + 4 + 40) = 364. With limit 350, end becomes 350 and the label is fitted to 350 − 40 − 4 =
    // 306.
    int end = std::max(valueX, EndOf(x, label) + kGap + width);
    if (end > limit) {
        end = limit;
        Fit(x, y, label, end - width - kGap);
    } else {
        Left(x, y, label);
    }
    RightOn(end, y, value);
}

void PageDrawer::LabelAndLeft(int x, int y, const std::string& label, int valueX, int limit,
                              const std::string& value) {
    // Turns the wanted start column into an end column by adding the value's width, then lets
    // LabelAndRight move and clamp it.
    LabelAndRight(x, y, label, std::max(valueX, EndOf(x, label) + kGap) + Width(value), limit,
                  value);
}

int PageDrawer::ValueColumn(int valueX, int labelX, const std::vector<std::string>& labels,
                            const std::vector<std::string>& values) const {
    int column = valueX;
    // Pairs run only up to the shorter list; with no pairs the result is valueX.
    for (size_t i = 0; i < labels.size() && i < values.size(); ++i)
        column = std::max(column, EndOf(labelX, labels[i]) + kGap + Width(values[i]));
    return column;
}

int PageDrawer::LeftColumn(int valueX, int labelX, const std::vector<std::string>& labels,
                           const std::vector<std::string>& values, int limit) const {
    int column = valueX;
    int widest = 0;
    for (size_t i = 0; i < labels.size() && i < values.size(); ++i) {
        column = std::max(column, EndOf(labelX, labels[i]) + kGap);
        widest = std::max(widest, Width(values[i]));
    }
    // The limit wins over label clearance, so the column can fall left of a label's end;
    // LeftColumnRows then narrows that label to column − kGap.
    return std::min(column, limit - widest);
}

void PageDrawer::RightColumnRows(int x, int y, int pitch, int valueX, int limit,
                                 const std::vector<std::string>& labels,
                                 const std::vector<std::string>& values) {
    int column = std::min(ValueColumn(valueX, x, labels, values), limit);
    for (size_t i = 0; i < labels.size() && i < values.size(); ++i)
        LabelAndRight(x, y + static_cast<int>(i) * pitch, labels[i], column, column, values[i]);
}

void PageDrawer::LeftColumnRows(int x, int y, int pitch, int valueX, int limit,
                                const std::vector<std::string>& labels,
                                const std::vector<std::string>& values) {
    int column = LeftColumn(valueX, x, labels, values, limit);
    for (size_t i = 0; i < labels.size() && i < values.size(); ++i) {
        int row = y + static_cast<int>(i) * pitch;
        Fit(x, row, labels[i], column - kGap);
        Left(column, row, values[i]);
    }
}

int PageDrawer::After(int x, int labelX, const std::string& word) const {
    // One unit past the main-font end of the word, or x if that is further right.
    return std::max(x, EndOf(labelX, word) + 1);
}

void PageDrawer::DoseRow(int x, int y, const std::string& dose, const std::string& mark,
                         const std::string& unit) {
    // Positions are measured in the main font with EndOf. The mark's width is taken after Small,
    // so it is in the small font.
    int markAt = EndOf(x, dose) + 1;
    Small();
    int markEnd = markAt + Width(mark);
    Left(markAt, y + 2, mark);
    Main();
    std::string head = dose + "     ";
    // Five blanks at least, then one more at a time until the padded head ends kGap past the mark,
    // so the unit never touches it.
    while (EndOf(x, head) < markEnd + kGap)
        head += ' ';
    Left(x, y, head + unit);
}

void PageDrawer::Lines(int x, int y, int pitch, int right, const std::vector<std::string>& lines) {
    std::string carried;  // the words a line before could not hold
    // The loop keeps going after the given lines run out while words are still carried, adding
    // extra lines below.
    for (size_t k = 0; k < lines.size() || !carried.empty(); ++k) {
        std::string given = k < lines.size() ? lines[k] : "";
        std::string line = TrimmedRight(carried.empty() ? given : carried + " " + given);
        carried.clear();
        size_t blank;
        // Each word moved goes ahead of the words already carried, keeping their order. A line
        // with no blank stays whole even when it is too long.
        while (x + Width(line) > right && (blank = line.rfind(' ')) != std::string::npos) {
            carried = line.substr(blank + 1) + (carried.empty() ? "" : " " + carried);
            line = TrimmedRight(line.substr(0, blank));
        }
        Left(x, y, line);
        y += pitch;
    }
}

void PageDrawer::Frame(int left, int top, int right, int bottom) {
    p_.save();
    p_.setPen(QPen(Qt::black, 1));
    p_.setBrush(Qt::NoBrush);
    // Width and height are one less than the spans given.
    p_.drawRect(left, top, right - left - 1, bottom - top - 1);
    p_.restore();
}

void PageDrawer::PageFrame(int outputMode) {
    // A rectangle built from two points includes both corners. The white band is the one-unit
    // border around the inner fill.
    p_.fillRect(QRect(QPoint(99, 29), QPoint(700, 529)), Qt::white);
    p_.fillRect(QRect(QPoint(100, 30), QPoint(699, 528)),
                outputMode == 2 ? QColor(Qt::white) : kBackground);
    Frame(99, 29, 701, 530);
}

int PageDrawer::Width(const std::string& text) const {
    QFontMetricsF metrics(p_.font(), p_.device());
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromStdString(text))));
}

int PageDrawer::EndOf(int x, const std::string& mainText) const {
    // Uses main_ rather than the current font, so positions stay in main-font units even while the
    // small font is set.
    QFontMetricsF metrics(main_, p_.device());
    return static_cast<int>(
        std::ceil(x + metrics.horizontalAdvance(QString::fromStdString(mainText))));
}

// The height of a font is its cell height (ascent and descent, internal leading included), not
// its em size: Arial at height 12 has an em of about 10.7 units.
void PageDrawer::UseFont(int height) {
    // The pages are laid out for Arial's widths; Liberation Sans has the same.
    static const bool substituted = [] {
        // The static lambda runs only once, and the substitution it sets holds for the whole
        // process.
        QFont::insertSubstitution("Arial", "Liberation Sans");
        return true;
    }();
    (void)substituted;
    QFont font("Arial");
    font.setWeight(QFont::Normal);
    font.setPixelSize(kMeasuringSize);
    // Measured at 1000 pixels, so that the ratio of cell height to em comes out precise.
    double cellPerEm = QFontMetricsF(font).height() / kMeasuringSize;
    // A point size on the device's own resolution gives a fractional size in its units.
    double em = height / cellPerEm;
    // For example, with height 12 the em is about 10.7, which at 96 logical dots per inch gives
    // about 8.0 points.
    font.setPointSizeF(em * 72.0 / p_.device()->logicalDpiY());
    p_.setFont(font);
}

}  // namespace consumer
