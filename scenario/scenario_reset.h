// The reset of the scenario record to its defaults between releases.
#pragma once

#include <string>

// Sets CurrentPmn to its defaults. Members that carry over between releases (the concentrations
// of concern, WHICHANAL, MEANFLOW, the results, ...) are left as they are. Loads the adult
// exposure factors from the exposure-factor table unless SuppressFactorLoad is set; an error of
// that table is thrown after the other defaults are in place.
void ResetScenarioRecord();

// The reset for release 1 of a chemical no release holds yet, given `id`. The concentrations of
// concern are the chemical's own: a further release of the same chemical keeps them (the reset
// above), a new chemical starts with none.
void ResetScenarioRecordForNewChemical(const std::string& id);
