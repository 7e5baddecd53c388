// Program-wide state of the consumer model's windows: navigation and the run's flags.
#pragma once

#include <optional>
#include <string>

#include "consumer/model/case_records.h"

namespace consumer {

// The page the main window opens next (see DispatchPageCode); '9' while a page is up.
extern char PageCode;
// "0" while a dispatch of PageCode is pending, "1" when not.
extern std::string NavigationPending;
// Stand-alone start: the splash dialog comes before the start screen.
extern bool SplashPending;
extern bool ResultsReady;
extern bool CaseSaved;
// 1 while the result pages go to the screen, 2 while they go to the printer.
extern int OutputMode;
// The values of OutputMode: the result pages drawn on the screen, or on the printer.
constexpr int kOutputScreen = 1;
constexpr int kOutputPrinter = 2;

// Scenario page bookkeeping kept between its visits.
extern std::string PreviousScenarioKeyword;
extern bool ScenarioAutoApplied;
extern int ScenarioPageFirstShow;
// The product whose usage values the case holds (its defaults loaded, or a stored case's); empty
// while it holds none. A product chosen other than this one brings the defaults question, however
// the case started and whatever a request said of its scenario.
extern std::string HeldProductName;
// The product from whose weight-fraction list the case's fractions were chosen; empty when they
// come from no list (the main program's, the chemical's, a new case's none). Another product does
// not run on them unless its own list holds them (TScenario::Commit).
extern std::string FractionsProductName;
// The product without a list of its own that the person took those fractions for (asked by
// TScenario::Commit); empty when none. They stay the list's: a later product is told so.
extern std::string FractionsTakenForProduct;
// The case as a linked start left it: the values the main program sent (or the stored case kept)
// that a product's defaults replace only with the person's word. Empty outside a linked start.
extern std::optional<ExposureInputs> SentInputs;

// Back to the values at program start (tests run several starts in one process).
void ResetWindowState();

}  // namespace consumer
