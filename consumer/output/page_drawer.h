// Drawing in the result pages' logical units: the two fonts, texts set by baseline, top or
// centre, texts fitted to the room they have, label and value rows, lines and frames.
#pragma once

#include <QPainter>
#include <string>
#include <vector>

namespace consumer {

class PageDrawer {
  public:
    explicit PageDrawer(QPainter& painter);

    void Main() { UseFont(12); }
    void Small() { UseFont(10); }
    void Legend(int outputMode) { outputMode == 2 ? Small() : Main(); }

    // The text starts at x and stands on the baseline y.
    void Left(int x, int y, const std::string& text);
    // The text ends at x, its top at y.
    void Right(int x, int y, const std::string& text);
    // The text ends at x and stands on the baseline y.
    void RightOn(int x, int y, const std::string& text);
    // Centred on x, top at y.
    void Centre(int x, int y, const std::string& text);
    // As Left, the text narrowed (its letters kept) where it would run past right.
    void Fit(int x, int y, const std::string& text, int right);

    // A main-font label at (x, y) with its value right-aligned at valueX on the same baseline;
    // the value moves right to stay clear of the label, and where it would then end past
    // limit it ends at limit and the label is narrowed to stay clear of it.
    void LabelAndRight(int x, int y, const std::string& label, int valueX, int limit,
                       const std::string& value);
    // The same with the value starting at valueX.
    void LabelAndLeft(int x, int y, const std::string& label, int valueX, int limit,
                      const std::string& value);
    // Where values right-aligned in one column end so that each is clear of its label at labelX.
    int ValueColumn(int valueX, int labelX, const std::vector<std::string>& labels,
                    const std::vector<std::string>& values) const;

    // Where values starting in one column start so that each is clear of its label at labelX
    // and none ends past limit.
    int LeftColumn(int valueX, int labelX, const std::vector<std::string>& labels,
                   const std::vector<std::string>& values, int limit) const;
    // Label and value rows from (x, y), one every pitch units, their values right-aligned in
    // one column (at valueX or right of it, never past limit).
    void RightColumnRows(int x, int y, int pitch, int valueX, int limit,
                         const std::vector<std::string>& labels,
                         const std::vector<std::string>& values);
    // The same with the values starting in one column.
    void LeftColumnRows(int x, int y, int pitch, int valueX, int limit,
                        const std::vector<std::string>& labels,
                        const std::vector<std::string>& values);

    // The x of a mark set after the first word of a main-font label at labelX.
    int After(int x, int labelX, const std::string& word) const;
    // The row label "<dose>     <unit>" in the main font with the dose mark in the small font
    // after the dose, a little below the baseline; blanks added before the unit where the mark
    // would reach it.
    void DoseRow(int x, int y, const std::string& dose, const std::string& mark,
                 const std::string& unit);

    // Texts in the current font: draws the lines from (x, y) one pitch apart, a word moved to
    // the next line where a line would end past right.
    void Lines(int x, int y, int pitch, int right, const std::vector<std::string>& lines);
    void Line(int x1, int y1, int x2, int y2) { p_.drawLine(x1, y1, x2, y2); }
    void Rule(int y) { Line(125, y, 675, y); }
    void Frame(int left, int top, int right, int bottom);
    // White border, the inside in the window's grey (white on paper), framed in black.
    void PageFrame(int outputMode);

    // The width of a text in the current font, rounded up.
    int Width(const std::string& text) const;
    // Where a main-font text starting at x ends, rounded up.
    int EndOf(int x, const std::string& mainText) const;

    // The room kept between a label and its value.
    static constexpr int kGap = 4;

  private:
    void UseFont(int height);

    static constexpr int kMeasuringSize = 1000;
    QPainter& p_;
    QFont main_;
};

}  // namespace consumer
