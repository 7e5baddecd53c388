// The result pages of a model run: the inputs page and the comments page.
#include "consumer/output/result_pages.h"

#include "consumer/model/result_format.h"
#include "consumer/output/page_drawer.h"

namespace consumer {
namespace {

// The right end of the room of a left column, clear of the right column beside it.
constexpr int kLeftLimit = 403;
// The right end of the room inside the page frame.
constexpr int kFrameLimit = 695;

// One line of the inhalation block holds a label and value in the left column and a second pair in
// the right column.
struct Row {
    const char* left;
    std::string leftValue;
    const char* right;
    std::string rightValue;
};

void DrawInhalationInputs(PageDrawer& d, const ResultPageSource& s) {
    const ExposureInputs& in = s.inputs;
    const DisplayTexts& t = s.texts;
    // ScenarioClass 0 means no inhalation part throughout this file. Here the block shrinks to one
    // line; the heading drops vapour pressure, and the averaging times switch to the dermal texts.
    if (in.ScenarioClass == 0) {
        d.Left(140, 193, "There are no Inhalation inputs for this scenario.");
        return;
    }
    const Row rows[] = {
        {"Frequency of Use (chronic) (events/yr)", t.InhFrequency,
         "Exposure Duration (chronic) (years)", t.InhDuration},
        {"Frequency of Use (acute) (events/day)", "1", "Exposure Duration (acute) (days)", "1"},
        {"Mass of Product Used - Central Tendency (g)", t.MassCentral,
         "Mass of Product Used - High-End (g)", t.MassHighEnd},
        {"Inhalation Rate During Use (m3/hr)", t.InhRateDuring, "Inhalation Rate After Use (m3/hr)",
         t.InhRateAfter},
        {"Zone 1 Volume (m3)", t.Zone1Volume, "Whole House Volume (m3)", t.HouseVolume},
        {"Duration of Event - Central Tendency (hrs/ev)", t.DurationCentral,
         "Duration of Event - High-End (hrs/ev)", t.DurationHighEnd},
        {"Air Exchange Rate (air xchgs/hr)", t.AirExchange, "Body Weight (kg)", t.InhBodyWeight},
    };
    // Seven rows 15 units apart from 173 put the last row at 263. The aerosol line, when drawn,
    // lands at 278, above the rule at 298.
    int y = 173;
    for (const Row& row : rows) {
        d.LabelAndRight(130, y, row.left, 375, kLeftLimit, row.leftValue);
        d.LabelAndRight(410, y, row.right, 655, kFrameLimit, row.rightValue);
        y += 15;
    }
    // The same "sprayedsurface" test decides codes 20 and 21 of the result documents.
    if (in.ScenarioKeyword == "sprayedsurface") {
        d.LabelAndRight(130, y, "Portion of Aerosol in Air (unitless)", 375, kLeftLimit,
                        t.AerosolFraction);
    }
}

// The activity patterns, between the rules at 298 and 318 and the one at 365.
void DrawActivityPatterns(PageDrawer& d, const ResultPageSource& s) {
    const DisplayTexts& t = s.texts;
    d.Left(130, 313, "Activity Patterns");
    // With no inhalation part, one line at 346 replaces the user, non-user and hour lines at 333,
    // 346 and 359.
    if (s.inputs.ScenarioClass == 0) {
        d.Left(150, 346, "There are no activity pattern data for this scenario");
        return;
    }
    d.Left(150, 333, "User:");
    d.Left(210, 333, t.UseDayText);
    d.Left(150, 346, "Non-User:");
    d.Left(210, 346, t.NonUseDayText);
    d.Left(150, 359, "Hour:");
    d.Left(210, 359, t.HourScale);
    d.LabelAndRight(470, 333, "Start Time:", 655, kFrameLimit, t.StartTime);
    d.LabelAndRight(470, 346, "Room of Use:", 655, kFrameLimit, t.RoomName);
}

// The frequency and surface-area lines of the dermal inputs from y; returns the next line's y.
int DrawDermalUse(PageDrawer& d, const ResultPageSource& s, int y) {
    const DisplayTexts& t = s.texts;
    // The acute frequencies stand in the column of the chronic ones.
    if (s.inputs.ScenarioName != "Bar Soap") {
        d.RightColumnRows(
            150, y, 12, 395, kLeftLimit,
            {"Frequency of Use (events/yr) Chronic", "Frequency of Use (events/day) acute"},
            {t.FrequencyBody, "1"});
        d.LabelAndRight(410, y, "SA/BW (cm2/kg)", 655, kFrameLimit, t.SaBwBody);
        return y + 24;
    }
    d.RightColumnRows(150, y, 12, 395, kLeftLimit,
                      {"Frequency of Use - Body (events/yr) Chronic",
                       "Frequency of use - Body (events/day) acute",
                       "Frequency of Use - Hands (events/yr) Chronic",
                       "Frequency of use - Hands (events/day) acute"},
                      {t.FrequencyBody, "1", t.FrequencyHands, "2"});
    d.LabelAndRight(410, y, "SA/BW - Body (cm2/kg)", 655, kFrameLimit, t.SaBwBody);
    d.LabelAndRight(410, y + 24, "SA/BW - Hands (cm2/kg)", 655, kFrameLimit, t.SaBwHands);
    return y + 48;
}

// The amount on the skin, or the permeability block of an absorbed dose, from y; returns the
// next line's y.
int DrawDermalUptake(PageDrawer& d, const ResultPageSource& s, int y) {
    const ExposureInputs& in = s.inputs;
    const DisplayTexts& t = s.texts;
    // A potential dose takes one line and returns y + 12. Any other dose type takes three lines
    // and returns y + 36.
    if (in.DoseType == "Potential") {
        d.LabelAndRight(150, y, "Amount Retained/Absorbed to Skin (g/cm2-event)", 480, kFrameLimit,
                        t.AmountOnSkin);
        return y + 12;
    }
    d.LabelAndRight(150, y, "Permeability coefficient (cm/hr)", 375, kLeftLimit, t.Permeability);
    // The Kow line appears only for a positive KowValue, though its text comes from t.Kow.
    if (in.KowValue > 0.0)
        d.LabelAndRight(410, y, "Kow", 655, kFrameLimit, t.Kow);
    d.LabelAndRight(150, y + 12, "Duration of Event (hr/event) acute and chronic", 390, kLeftLimit,
                    t.EventDuration);
    d.LabelAndRight(410, y + 12, "Density of Formualtion (g/cm3)", 655, kFrameLimit, t.Density);
    d.LabelAndRight(150, y + 24, "Dilution (unitless)", 390, kLeftLimit, t.Dilution);
    return y + 36;
}

// The dermal inputs below the rules at 365 and 383, one line every 12 units.
void DrawDermalInputs(PageDrawer& d, const ResultPageSource& s) {
    const ExposureInputs& in = s.inputs;
    d.Left(130, 378, "Dermal Inputs");
    // Trace: for a non-bar-soap absorbed dose, y goes 396 → 420 → 456, putting the duration rows
    // at 456 and 468. For bar soap with a potential dose, it goes 396 → 444 → 456.
    int y = 396;
    // ScenarioClass 1 means no dermal part.
    if (in.ScenarioClass == 1) {
        d.Left(150, y, "There are no Dermal inputs for this scenario");
        return;
    }
    y = DrawDermalUptake(d, s, DrawDermalUse(d, s, y));
    d.LeftColumnRows(150, y, 12, 375, kFrameLimit,
                     {"Exposure Duration (chronic) years", "Exposure Duration (acute) days"},
                     {G4(in.YEARSOFUSE), "1"});
}

// The case's identity and the chemical's numbers above the rule at 138.
void DrawInputsHeading(PageDrawer& d, const ResultPageSource& s) {
    const ExposureInputs& in = s.inputs;
    const DisplayTexts& t = s.texts;
    d.Left(355, 43, "KIV Inputs");
    d.Left(150, 57, "ID Num:");
    d.Fit(205, 57, in.IdNumber, kFrameLimit);
    d.Left(150, 71, "Product:");
    // Product and scenario are fitted to stop one gap short of the label beside them. ID, chemical
    // name and population may run to the frame.
    d.Fit(205, 71, in.ProductName, 355 - PageDrawer::kGap);
    d.Left(355, 71, "Chemical Name:");
    // The chemical name starts one gap after the drawn end of its label, so it cannot overlap the
    // label whatever the font.
    d.Fit(d.EndOf(355, "Chemical Name:") + PageDrawer::kGap, 71, in.ChemicalName, kFrameLimit);
    d.Left(150, 93, "Scenario:");
    d.Fit(215, 93, in.ScenarioName, 405 - PageDrawer::kGap);
    d.Left(405, 93, "Population:");
    d.Fit(475, 93, t.Population, kFrameLimit);
    d.LabelAndRight(150, 109, "Molecular Weight (g/mole)", 375, 390, t.MolecularWeight);
    if (in.ScenarioClass != 0)
        d.LabelAndRight(403, 109, "VP (torr)", 505, kFrameLimit, t.VapourPressure);
    d.Left(150, 121, "Consumer Product Weight Fraction");
    d.LabelAndRight(150, 133, " - Central Tendency", 375, 390, t.WeightFractionCentral);
    d.LabelAndRight(395, 133, "Consumer Product Weight Fraction - High-End", 655, kFrameLimit,
                    t.WeightFractionHighEnd);
}

}  // namespace

void DrawInputsPage(QPainter& painter, const ResultPageSource& s) {
    PageDrawer d(painter);
    const ExposureInputs& in = s.inputs;
    const DisplayTexts& t = s.texts;
    d.PageFrame(s.outputMode);
    // The rules are drawn before any text.
    for (int y : {78, 98, 138, 158, 298, 318, 365, 383})
        d.Rule(y);
    DrawInputsHeading(d, s);
    d.Left(130, 153, "Inhalation Inputs");
    DrawInhalationInputs(d, s);
    DrawActivityPatterns(d, s);
    DrawDermalInputs(d, s);
    // Only a scenario with no inhalation part takes its averaging times from the dermal texts;
    // every other class shows the inhalation ones.
    bool dermalOnly = in.ScenarioClass == 0;
    d.Left(110, 511, "Averaging Time (chronic)");
    d.Left(110, 523, "Averaging Time (acute)");
    d.RightOn(400, 511, dermalOnly ? t.DermLaddAt : t.InhLaddAt);
    d.RightOn(400, 523, dermalOnly ? t.DermAdrAt : t.InhAdrAt);
    d.RightOn(430, 511, "days");
    d.RightOn(430, 523, "days");
}

// Trace: 100 characters with a blank at index 72 give "Comments:", the first 72 characters, then
// the remaining 27. Empty comments give "Comments:" and one empty line.
std::vector<std::string> CommentLines(const std::string& comments) {
    constexpr size_t kWrapAt = 70;
    constexpr size_t kLongest = 79;
    constexpr size_t kMostLines = 100;
    std::vector<std::string> lines{"Comments:"};
    std::string rest = comments;
    // The cap of 100 includes the heading, so at most 99 comment lines are kept and any text
    // beyond them is dropped.
    while (lines.size() < kMostLines) {
        if (rest.size() <= kWrapAt) {
            lines.push_back(rest);
            break;
        }
        // The search starts at index 70, so a line breaks at the first blank from there on. A
        // blank past 79 forces a hard cut.
        size_t blank = rest.find(' ', kWrapAt);
        if (blank == std::string::npos || blank > kLongest) {
            // No blank close enough: the line is cut at its longest.
            lines.push_back(rest.substr(0, kLongest));
            rest.erase(0, kLongest);
        } else {
            lines.push_back(rest.substr(0, blank));
            // Erasing blank + 1 characters drops the blank, so the next line does not start with
            // it.
            rest.erase(0, blank + 1);
        }
    }
    return lines;
}

void DrawCommentsPage(QPainter& painter, const std::string& comments) {
    PageDrawer d(painter);
    std::vector<std::string> lines = CommentLines(comments);
    // Lines are 18 units apart from y 50, so a full 100 lines ends at 1832.
    for (size_t k = 0; k < lines.size(); ++k)
        d.Left(50, static_cast<int>(50 + 18 * k), lines[k]);
}

}  // namespace consumer
