// Moving one release row between the scenario table and CurrentPmn.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scenario/scenario_record.h"

// The comment memos of the release loaded last.
extern std::string SurfaceWaterComments;
extern std::string FugitiveComments;
extern std::string StackComments;
extern std::string LandfillComments;

// Fills CurrentPmn, HealthFlags and the comments from the row of the key ("<chemical id>,<release
// number>"). A key that is not in the table resets CurrentPmn and gives it the requested key; an
// empty key reads the row the scenario table stands on. The table stays on the row found.
void LoadScenarioRecord(const std::string& key);

// Writes CurrentPmn and HealthFlags into the row of CurrentPmn's key, appending the row when it
// is missing, and posts it. The table stays on that row.
void SaveScenarioRecord();

// Watches the key's row for a change by another program: its values as the table holds them now
// (comments aside), kept up to date by this program's own saves of that row.
void WatchScenarioRow(const std::string& key);
// True when the key is the watched row and another program changed its values since this program
// last read or saved them. The table moves to that row.
bool ScenarioRowChangedElsewhere(const std::string& key);

// Moves the scenario table to its next row in index order; false when it reached the end.
bool MoveToNextScenarioRow();

// The members of the key's row that its derived values are worked from (amounts, days,
// adsorption, removals), those values (sludge and its days, air concentrations), the release
// marks and "No dose calculations required" for air, read into a record of their own: CurrentPmn,
// HealthFlags, the comments and the table's row (which the comment memos edit) are left as they
// are. nullopt when the table has no such row.
std::optional<pmn_record> StoredAirValues(const std::string& key);

// The age group (POP_NUM) and exposure factors (BW to EXPDURNCAN, SA_BODY, SA_HAND) of the key's
// row, read into a record of their own; nullopt when the table has no such row. The table stays
// on the row found.
std::optional<pmn_record> StoredExposureFactors(const std::string& key);

// Every release key of the scenario table in index order, read without touching CurrentPmn.
std::vector<std::string> AllReleaseKeys();

// The chemical id of a release key: the text before its last comma ("" when it has none).
std::string ChemicalIdOf(const std::string& key);

// The three dose-kind flags from a row's HEALTH text: a longer text is cut to three characters,
// missing positions count as "1" so that no flag of an earlier case survives.
std::string HealthFlagsFrom(const std::string& text);
// The three dose-kind flags (cancer, chronic, acute) as ticked.
std::string HealthFlagsOf(bool cancer, bool chronic, bool acute);
