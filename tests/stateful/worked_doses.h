// The doses a results run must show for a stored release row, worked by the test itself from the
// row's stored inputs and the industry-category flows with the dose formulas, and the texts the
// result pages and the reports show them in.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/stateful/dbf_rows.h"

namespace stateful {

// The result pages the test reads, by the names it gives them.
const std::vector<std::string>& ResultPages();
// The dose fields of a result page the test compares.
const std::vector<std::string>& DoseFields(const std::string& page);

// What the run is asked for: the dose kinds ("111": cancer, chronic, acute) and the modules.
struct RunChoices {
    std::string health = "111";
    bool waterModule = true;
    bool landfillModule = true;
    bool airModule = true;
};

struct WorkedDose {
    WorkedDose(std::string onPage, std::string name, double worked, bool isDose = true,
               std::string shown = "", std::string (*shownAs)(double) = nullptr)
        : page(std::move(onPage)),
          field(std::move(name)),
          value(worked),
          dose(isDose),
          text(std::move(shown)),
          format(shownAs) {}
    std::string page;
    std::string field;
    double value;      // negative when not assessed (shown "N/A")
    bool dose;         // a dose or concentration the reports print too, not an input shown
    std::string text;  // a text the page shows in its place ("NA"), when not ""
    std::string (*format)(double);  // the page's text of the value, when not PageText
};

// The pages a stored row is listed on, and the doses each shows for it.
std::vector<WorkedDose> WorkedDoses(const DbfRow& row, const RunChoices& choices);
bool ListedOn(const DbfRow& row, const RunChoices& choices, const std::string& page);

// A concentration in ug/L of a release after treatment (kg/site/day) at a stream flow (MLD); not
// assessed (negative) without a flow.
double AtFlow(double postTreat, double flow);
// The stream flows (MLD) of an industry category's site at the percentile ("50" or "10"), from
// the shipped category flow table: harmonic mean, 30Q5, 7Q10 and 1Q10; none for no category.
std::vector<double> CategorySiteFlows(int category, const std::string& percentile);

// The pages' text of a value: "N/A" for a negative one; three significant digits in exponent
// form below 0.1 (but not 0) and from 10000 on; else two decimals, thousands grouped.
std::string PageText(double value);
// A value's text to fifteen significant digits, as the lake page shows its release's inputs.
std::string PlainText(double value);
// A whole number's text (halves away from zero); "N/A" for a value that is no number.
std::string WholeText(double value);
// The reports' text: as the pages, without thousands grouping.
std::string ReportText(double value);
// Whether a text shows the value to its digits (either neighbour of a rounding boundary).
bool Shows(const std::string& text, double value, std::string (*format)(double));

}  // namespace stateful
