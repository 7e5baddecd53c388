// Pieces the printed reports share: label/value pairs, tables of framed cells, comments and the
// endangered-species page.
#include "form_helpers/print_frame_parts.h"

#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <algorithm>

#include "platform/forms/components.h"

std::string FitText(ReportPage& page, const std::string& text, int width) {
    print::PrintJob& job = page.Job();
    if (job.TextWidth(text) <= width)
        return text;
    const std::string mark = "...";
    QString kept = QString::fromStdString(text);
    while (!kept.isEmpty() && job.TextWidth(kept.toStdString() + mark) > width) {
        kept.chop(1);
        if (!kept.isEmpty() && kept.back().isHighSurrogate())
            kept.chop(1);
    }
    return kept.toStdString() + mark;
}

namespace {

// The least room between two texts of a line: a blank of the page's font, so that a label never
// runs into its value whatever the printer's resolution.
int HeaderGap(ReportPage& page) {
    return std::max(10, page.Job().TextWidth(" "));
}

// Whether a value too long for its room is wrapped after a word or cut.
enum class LongValue { Cut, Wrap };

// A label and its value from x on: the value at valueX or, after a longer label, a blank after
// it; each stops a blank short of end. A wrapped value goes on over the lines below; returns the
// number of lines the pair took.
int LabelAndValue(ReportPage& page, int line, int x, int valueX, int end, const std::string& label,
                  const std::string& value, LongValue longValue = LongValue::Cut) {
    const int gap = HeaderGap(page);
    const std::string shownLabel = FitText(page, label, end - x - gap);
    page.Text(x, line, shownLabel);
    if (!shownLabel.empty())
        valueX = std::max(valueX, x + page.Job().TextWidth(shownLabel) + gap);
    const int width = end - valueX - gap;
    if (value.empty() || width <= 0)
        return 1;
    const std::vector<std::string> lines = longValue == LongValue::Wrap
                                               ? WrapToWidth(page, value, width)
                                               : std::vector{FitText(page, value, width)};
    for (size_t i = 0; i < lines.size(); ++i)
        page.Text(valueX, line + static_cast<int>(i), lines[i]);
    return static_cast<int>(lines.size());
}

// Prints a header line; returns the number of lines its left value took.
int PrintHeaderLine(ReportPage& page, const HeaderColumns& at, int line, const std::string& label,
                    const std::string& value, const std::string& rightLabel,
                    const std::string& rightValue, LongValue longValue) {
    const bool right = !rightLabel.empty() || !rightValue.empty();
    const int labelX = at.leftLabel > 0 ? page.X(at.leftLabel) : 10;
    const int leftEnd = right ? page.X(at.rightLabel) : page.PageWidth();
    const int lines =
        LabelAndValue(page, line, labelX, page.X(at.leftValue), leftEnd, label, value, longValue);
    if (right)
        LabelAndValue(page, line, page.X(at.rightLabel), page.X(at.rightValue), page.PageWidth(),
                      rightLabel, rightValue);
    return lines;
}

}  // namespace

// Each text stops short of the next one on its line, and the last short of the page's edge.
void HeaderLine(ReportPage& page, const HeaderColumns& at, int line, const std::string& label,
                const std::string& value, const std::string& rightLabel,
                const std::string& rightValue) {
    PrintHeaderLine(page, at, line, label, value, rightLabel, rightValue, LongValue::Cut);
}

void WrappedHeaderLine(ReportPage& page, const HeaderColumns& at, int line,
                       const std::string& label, const std::string& value,
                       const std::string& rightLabel, const std::string& rightValue) {
    page.InsertLines(
        PrintHeaderLine(page, at, line, label, value, rightLabel, rightValue, LongValue::Wrap) - 1);
}

void Cells(ReportPage& page, int line, const std::vector<double>& columns,
           const std::vector<std::string>& texts, int align) {
    for (size_t c = 0; c < columns.size() && c < texts.size(); ++c)
        PrintReportLine(page, page.X(columns[c]), line, texts[c], align);
}

void LabelledRow(ReportPage& page, int line, const std::string& label,
                 const std::vector<double>& columns, const std::vector<std::string>& texts) {
    PrintReportRow(page, 10, line, label, kRowLabelWidth);
    Cells(page, line, columns, texts, 1);
}

std::string OnReachText(const forms::TRadioButton& yes, const forms::TRadioButton& no) {
    if (yes.Checked())
        return "Yes";
    return no.Checked() ? "No" : "Unknown";
}

std::string SelectedKey(const forms::TStringGrid& list) {
    return list.Row() < 0 ? std::string() : list.Cells(0, list.Row());
}

std::vector<std::string> WrapToWidth(ReportPage& page, const std::string& text, int width) {
    std::vector<std::string> lines;
    QString rest = QString::fromStdString(text);
    print::PrintJob& job = page.Job();
    while (job.TextWidth(rest.toStdString()) > width) {
        // The longest start that fits, ended at its last blank when it has one.
        qsizetype fits = 1;
        while (fits < rest.size() && job.TextWidth(rest.left(fits + 1).toStdString()) <= width)
            ++fits;
        if (rest[fits - 1].isHighSurrogate())
            ++fits;
        const qsizetype blank = rest.left(fits + 1).lastIndexOf(' ');
        const qsizetype cut = blank > 0 ? blank : fits;
        lines.push_back(rest.left(cut).toStdString());
        rest = rest.mid(cut);
        if (blank > 0)
            rest = rest.mid(1);
    }
    lines.push_back(rest.toStdString());
    return lines;
}

std::vector<std::string> WrapLinesToWidth(ReportPage& page, const std::vector<std::string>& lines,
                                          int width) {
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
        for (std::string& part : WrapToWidth(page, line, width))
            wrapped.push_back(std::move(part));
    }
    return wrapped;
}

int CommentLines(ReportPage& page, int firstLine, const std::vector<std::string>& lines) {
    const int x = page.X(0.17);
    int n = 0;
    for (const std::string& line : WrapLinesToWidth(page, lines, page.PageWidth() - x))
        page.Text(x, firstLine + n++, line);
    return n;
}

bool ShownOnPage(const QWidget* control, const QWidget* page) {
    for (const QWidget* w = control; w && w != page; w = w->parentWidget()) {
        // A tab that is not the current one is hidden by its tab set, not by the page.
        const bool otherTab = qobject_cast<const QStackedWidget*>(w->parentWidget()) != nullptr;
        if (w->isHidden() && !otherTab)
            return false;
    }
    return control != nullptr;
}

bool TabShown(const QTabWidget& tabs, QWidget* tab) {
    const int index = tabs.indexOf(tab);
    return index >= 0 && tabs.isTabVisible(index);
}

void SpeciesPage(ReportPage& page, const forms::TStringGrid& grid, double actionColumn) {
    page.Text(10, 2, "Endangered Species");
    page.Text(page.X(0.5), 3, "Taxonomic");
    page.Text(page.X(0.8), 3, "Known");
    const std::vector<double> columns = {0, 0.3, 0.45, 0.5, actionColumn, 0.8};
    const std::vector<std::string> headings = {"Common Name", "County", "State",
                                               "Group",       "Action", "Occurrence?"};
    for (size_t c = 0; c < columns.size(); ++c)
        page.Text(c == 0 ? 10 : page.X(columns[c]), 4, headings[c]);
    int counter = 4;
    for (int row = 1; row < grid.RowCount(); ++row) {
        ++counter;
        // The row that reaches the page's end is printed in its columns on the new page.
        if (counter >= page.LinesPerPage() && counter > 5) {
            page.NewPage();
            counter = 5;
        }
        for (size_t c = 0; c < columns.size(); ++c)
            page.Text(c == 0 ? 10 : page.X(columns[c]), counter,
                      grid.Cells(static_cast<int>(c), row));
    }
}
