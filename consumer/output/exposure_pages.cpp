// The result pages of a model run: the inhalation and the dermal exposure estimates.
#include <algorithm>

#include "consumer/model/result_format.h"
#include "consumer/output/page_drawer.h"
#include "consumer/output/result_pages.h"

namespace consumer {
namespace {

constexpr int kFrameLimit = 695;
// The heights of a results table's head and of each of its rows.
constexpr int kHeadHeight = 24;
constexpr int kRowHeight = 20;

bool IsBarSoap(const ExposureInputs& in) {
    return in.ScenarioName == "Bar Soap";
}

std::string WithSuffix(const ExposureInputs& in, const char* suffix) {
    return in.ScenarioName + (in.ScenarioName == "Laundry Detergent" ? suffix : "");
}

// The two lines of the note that cite the guidance on acute inhalation exposure.
const char* const kNoteLine1 =
    "Note: The general Agency guidance for assessing short-term, infrequent events (for most "
    "chemicals, an exposure of less than ";
const char* const kNoteLine2 =
    "24 hours that occurs no more frequently than monthly) is to treat such events as "
    "independent, acute exposures rather than";
const char* const kNoteLine4 =
    "Exposures to Airborne Chemicals, report EA-1994-07, Exposure Assessment Office, July 1994)";

// The note's lines as given, a word carried to the next line where the main font of the screen
// would run past the frame.
void DrawNotes(PageDrawer& d, int firstY, const char* thirdLineStart) {
    d.Lines(
        120, firstY, 16, kFrameLimit,
        {kNoteLine1, kNoteLine2,
         std::string(thirdLineStart) + "Guidance for Assessing Short-Term Inhalation", kNoteLine4});
}

// The identity lines of a results page: the id, the product beside it (moved right, and the
// texts narrowed, where a long id needs the room), the scenario and the population.
void DrawIdentity(PageDrawer& d, const ExposureInputs& in, const std::string& scenario,
                  const std::string& populationLabel, int populationX,
                  const std::string& population) {
    d.Left(160, 75, "ID Num:");
    int productLabel =
        std::min(std::max(355, d.EndOf(215, in.IdNumber) + 2 * PageDrawer::kGap), 445);
    d.Fit(215, 75, in.IdNumber, productLabel - 2 * PageDrawer::kGap);
    d.Left(productLabel, 75, "Product:");
    int productX =
        std::max(productLabel + 70, d.EndOf(productLabel, "Product:") + PageDrawer::kGap);
    d.Fit(productX, 75, in.ProductName, kFrameLimit);
    d.Left(160, 100, "Scenario:");
    d.Fit(215, 100, scenario, 405 - PageDrawer::kGap);
    d.Left(405, 100, populationLabel);
    d.Fit(populationX, 100, population, kFrameLimit);
}

// A results table: the frame from top to the last of the rows, a line under the head and under
// each row, the two column lines, and the column heads; returns the table's bottom.
int DrawTable(PageDrawer& d, int left, int right, int top, int rows, int resultLine, int atLine,
              const int heads[3]) {
    int bottom = top + kHeadHeight + rows * kRowHeight;
    d.Frame(left, top, right, bottom);
    for (int y = top + kHeadHeight; y <= bottom; y += kRowHeight)
        d.Line(left, y, right, y);
    d.Line(resultLine, top, resultLine, bottom);
    d.Line(atLine, top, atLine, bottom);
    d.Centre(heads[0], top + 6, "Exposure Units");
    d.Centre(heads[1], top + 6, "Result");
    d.Centre(heads[2], top + 6, "AT (days)");
    return bottom;
}

// The baseline of a row's label and the top of its numbers, by the row's number from 0.
int RowBaseline(int tableTop, int row) {
    return tableTop + kHeadHeight + row * kRowHeight + 14;
}
int RowTop(int tableTop, int row) {
    return tableTop + kHeadHeight + row * kRowHeight + 4;
}

// A row of results: the dose label with its mark, the result and its averaging time.
struct ResultRow {
    const char* group;  // a row that only names the group of the rows below it
    const char* dose;
    const char* unit;
    std::string result;
    std::string averagingTime;
};

// The rows from the table's top; every dose label carries the mark, as the legend and the
// documents name the doses, in every start.
void DrawRows(PageDrawer& d, int tableTop, const std::vector<ResultRow>& rows, int groupX, int rowX,
              const std::string& mark, int resultX, int atX) {
    for (size_t k = 0; k < rows.size(); ++k) {
        const ResultRow& row = rows[k];
        int baseline = RowBaseline(tableTop, static_cast<int>(k));
        if (row.group) {
            d.Left(groupX, baseline, row.group);
            continue;
        }
        d.DoseRow(rowX, baseline, row.dose, mark, row.unit);
        d.Right(resultX, RowTop(tableTop, static_cast<int>(k)), row.result);
        d.Right(atX, RowTop(tableTop, static_cast<int>(k)), row.averagingTime);
    }
}

ResultRow Dose(const char* dose, const char* unit, const std::string& result,
               const std::string& averagingTime) {
    return {nullptr, dose, unit, result, averagingTime};
}

// The rows of a results table, each group under a row with its name: the chronic cancer doses,
// outside linked mode the chronic non-cancer ones, and the acute ones.
std::vector<ResultRow> GroupedRows(const std::vector<ResultRow>& cancer,
                                   const std::vector<ResultRow>& nonCancer,
                                   const std::vector<ResultRow>& acute, bool linked) {
    std::vector<ResultRow> rows = {{"Chronic, Cancer", nullptr, nullptr, "", ""}};
    rows.insert(rows.end(), cancer.begin(), cancer.end());
    if (!linked) {
        rows.push_back({"Chronic Non-Cancer", nullptr, nullptr, "", ""});
        rows.insert(rows.end(), nonCancer.begin(), nonCancer.end());
    }
    rows.push_back({"Acute", nullptr, nullptr, "", ""});
    rows.insert(rows.end(), acute.begin(), acute.end());
    return rows;
}

// In linked mode the peak concentration has no row: it stands in its own box.
std::vector<ResultRow> InhalationRows(const DisplayTexts& t, bool linked) {
    std::vector<ResultRow> acute = {Dose("ADR", "(mg/kg-day)", t.InhAdr, t.InhAdrAt)};
    if (!linked)
        acute.push_back(Dose("Cp", "(mg/m3)", t.InhCp, t.InhCpAt));
    return GroupedRows({Dose("LADD", "(mg/kg-day)", t.InhLadd, t.InhLaddAt),
                        Dose("LADC", "(mg/m3)", t.InhLadc, t.InhLadcAt)},
                       {Dose("ADD", "(mg/kg-day)", t.InhAdd, t.InhAddAt),
                        Dose("ADC", "(mg/m3)", t.InhAdc, t.InhAdcAt)},
                       acute, linked);
}

// The inputs of the inhalation estimates: two columns, one line every 12 units from y 123.
void DrawInhalationInputs(PageDrawer& d, const DisplayTexts& t) {
    d.LabelAndRight(160, 123, "Inhalation Rate(m3/hr)", 348, 350, t.InhRate);
    d.LabelAndRight(160, 135, "BodyWeight (kg)", 348, 350, t.InhBodyWeight);
    // The acute values stand in the column of the chronic ones.
    d.LeftColumnRows(
        355, 123, 12, 550, kFrameLimit,
        {"Exposure Duration (years) Chronic", "Exposure Duration (days) Acute",
         "Frequency of Use (events/year) Chronic", "Frequency of Use (events/day) Acute"},
        {t.InhDuration, "1", t.InhFrequency, "1"});
}

// The peak concentration in its box below the table, where the table has no Cp row.
void DrawPeakBox(PageDrawer& d, int top, double peak) {
    int bottom = top + 23;
    d.Frame(215, top, 585, bottom);
    d.Line(215, bottom, 585, bottom);
    d.Line(490, top, 490, bottom);
    d.DoseRow(220, top + 15, "Cp", "pot", "(mg/m3)");
    d.Right(470, top + 5, FormatResultValue(peak));
}

void DrawInhalationLegend(PageDrawer& d, const ResultPageSource& s, bool linked) {
    d.Legend(s.outputMode);
    d.Fit(120, 395, "LADDpot - Lifetime Average Daily Dose (mg/kg-day)", 405);
    d.Fit(410, 395, "LADCpot - Lifetime Average Daily Concentration (mg/m3)", kFrameLimit);
    if (!linked) {
        d.Fit(120, 411, "ADDpot - Average Daily Dose (mg/kg-day)", 405);
        d.Fit(410, 411, "ADCpot - Average Daily Concentration (mg/m3)", kFrameLimit);
    }
    d.Fit(120, 427, "ADRpot - Acute Dose Rate (mg/kg-day)", 405);
    d.Fit(410, 427, "Cppot  - Peak Concentration (mg/m3)", kFrameLimit);
    d.Left(120, 443, "Note:  78 years = 2.85e+04 days");
    d.Left(410, 443, "pot   - potential dose");
    DrawNotes(d, 463, "as a chronic exposure. (");
    d.Main();
}

// A line of the dermal inputs: its label and value (empty for a line that holds its own).
struct InputLine {
    std::string label;
    std::string value;
};

std::vector<InputLine> DermalInputLines(const ExposureInputs& in, const ExposureResults& er,
                                        const DisplayTexts& t) {
    std::vector<InputLine> lines = {{"Exposure Duration (years) chronic", t.DermDuration},
                                    {"Exposure Duration (days) acute", "1"}};
    if (!IsBarSoap(in)) {
        lines.push_back({"SA/BW (cm2/kg)", t.SaBwBody});
        lines.push_back({"Frequency of Use (events/year) chronic", t.FrequencyBody});
        lines.push_back({"Frequency of Use (events/day) acute", "1"});
        return lines;
    }
    // The hands values are shown only where the run counted the hands.
    bool hands = er[27] != 0;
    lines.push_back({"SA/BW Body (cm2/kg)", t.SaBwBody});
    lines.push_back({"Frequency of Use - Body (events/year) chronic", t.FrequencyBody});
    lines.push_back({"Frequency of Use - Body (events/day) acute", "1"});
    lines.push_back({"SA/BW Hand (cm2/kg)", hands ? t.SaBwHands : ""});
    lines.push_back(
        {"Frequency of Use - Hand (events/year) chronic", hands ? t.FrequencyHands : ""});
    lines.push_back({"Frequency of Use - Hand (events/day) acute", "2"});
    return lines;
}

// The dermal inputs one below the other from y 123, one line every 12 units, their values in
// one column clear of the longest label; returns the baseline of the last line.
int DrawDermalInputs(PageDrawer& d, const std::vector<InputLine>& lines) {
    std::vector<std::string> labels;
    std::vector<std::string> values;
    for (const InputLine& line : lines) {
        labels.push_back(line.label);
        values.push_back(line.value);
    }
    int column = std::min(d.ValueColumn(375, 140, labels, values), kFrameLimit);
    int y = 123;
    for (const InputLine& line : lines) {
        if (line.value.empty())
            d.Left(140, y, line.label);
        else
            d.LabelAndRight(140, y, line.label, column, column, line.value);
        y += 12;
    }
    return y - 12;
}

std::vector<ResultRow> DermalRows(const DisplayTexts& t, bool linked) {
    return GroupedRows({Dose("LADD", "(mg/kg-day)", t.DermLadd, t.DermLaddAt)},
                       {Dose("ADD", "(mg/kg-day)", t.DermAdd, t.DermAddAt)},
                       {Dose("ADR", "(mg/kg-day)", t.DermAdr, t.DermAdrAt)}, linked);
}

// The legend from y top (360 unless the table reaches below it), then the notes.
void DrawDermalLegend(PageDrawer& d, const ResultPageSource& s, bool linked, int top) {
    bool potential = s.inputs.DoseType == "Potential";
    const std::string kind = potential ? "pot" : "abs";
    std::string doseNote = potential ? "pot    - Potential Dose" : "abs    - Absorbed dose";
    d.Legend(s.outputMode);
    d.Left(140, top, "LADD" + kind + " - Lifetime Average Daily Dose (mg/kg-day)");
    if (!linked) {
        d.Left(140, top + 16, "ADD" + kind + " - Average Daily Dose (mg/kg-day)");
        d.Left(140, top + 32, "ADR" + kind + " - Acute Dose Rate (mg/kg-day)");
        d.Left(160, top + 44, "Note: 78 years = 2.85e+04 days");
        d.Left(140, top + 56, doseNote);
    } else {
        d.Left(140, top + 16, "ADR" + kind + " - Acute Dose Rate (mg/kg-day)");
        d.Left(140, top + 32, doseNote);
        d.Left(160, top + 52, "Note: 78 years = 2.85e+04 days");
    }
    DrawNotes(d, top + 73, "as a chronic exposure.  (");
    d.Main();
}

}  // namespace

// The table holds every row the run mode shows (in linked mode LADD, LADC and ADR, with the peak
// concentration in a box below it; otherwise also ADD, ADC and Cp, so no box), so that no row
// falls outside it or across the box.
void DrawInhalationPage(QPainter& painter, const ResultPageSource& s) {
    PageDrawer d(painter);
    const ExposureInputs& in = s.inputs;
    const DisplayTexts& t = s.texts;
    bool linked = s.runMode == 2;
    d.PageFrame(s.outputMode);
    d.Rule(80);
    d.Rule(110);
    d.Centre(400, 45, "KIV Inhalation Exposure Estimates");
    DrawIdentity(d, in, WithSuffix(in, " (Machine Washing)"), "Population:", 470, t.Population);
    DrawInhalationInputs(d, t);
    const int top = 168;
    std::vector<ResultRow> rows = InhalationRows(t, linked);
    const int heads[3] = {305, 440, 540};
    int bottom = DrawTable(d, 215, 585, top, static_cast<int>(rows.size()), 390, 490, heads);
    DrawRows(d, top, rows, 225, 235, "pot", 470, 565);
    if (linked)
        DrawPeakBox(d, bottom + 15, s.results[kPeakConcentration]);
    DrawInhalationLegend(d, s, linked);
}

// The inputs stand one below the other, the table below them and the legend below the table, so
// that the bar soap's hands lines and a long value never meet the texts beside them.
void DrawDermalPage(QPainter& painter, const ResultPageSource& s) {
    PageDrawer d(painter);
    const ExposureInputs& in = s.inputs;
    DisplayTexts& t = s.texts;
    bool linked = s.runMode == 2;
    if (in.AgeGroup > 1 && in.ScenarioName != kUserDefined) {
        t.DermLadd = "N/A";
        t.DermLaddAt = "N/A";
    }
    d.PageFrame(s.outputMode);
    d.Rule(80);
    d.Rule(110);
    d.Centre(400, 45, "KIV Dermal Exposure Estimates");
    DrawIdentity(d, in, WithSuffix(in, " (Hand Washing)"), "Population: ", 475, t.Population);
    int last = DrawDermalInputs(d, DermalInputLines(in, s.results, t));
    const int top = last + 9;
    std::vector<ResultRow> rows = DermalRows(t, linked);
    const int heads[3] = {295, 450, 550};
    int bottom = DrawTable(d, 200, 600, top, static_cast<int>(rows.size()), 400, 500, heads);
    DrawRows(d, top, rows, 210, 220, in.DoseType == "Potential" ? "pot" : "abs", 480, 580);
    DrawDermalLegend(d, s, linked, std::max(360, bottom + 16));
}

}  // namespace consumer
