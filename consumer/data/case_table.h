// Cases stored in case tables (one record per case, keyed by the chemical id) and text case files.
#pragma once

#include <string>
#include <vector>

#include "consumer/model/case_records.h"

namespace consumer {

// Loads the case whose id equals idText exactly, or, with an empty id, the record of that
// number. A table that cannot be opened shows "Unable to open file!"; a case that is not there
// loads nothing. The stored age group goes into StoredAgeGroup.
void LoadCase(const std::string& tableName, const std::string& folder, int recordNumber,
              const std::string& idText, ExposureInputs& inputs, ExposureResults& results);

// A case a table holds: its record number and its id.
struct StoredCase {
    int recordNumber = 0;
    std::string id;
};

// The cases of a table, the one saved last first; empty when the table cannot be opened.
std::vector<StoredCase> ListCases(const std::string& tableName, const std::string& folder);

// Stores the case under its id: a case the table holds is replaced by this one at the end of the
// table (the end is where the case saved last is). With an empty id the record of that number
// is written over, or the case appended. Texts longer than their field are cut to it, and
// numbers too large for theirs are not stored; a note names such fields after the save. False when
// the table could not be opened or the record not written.
bool SaveCase(const std::string& tableName, const std::string& folder, int recordNumber,
              const std::string& idText, const ExposureInputs& inputs,
              const ExposureResults& results);

// Stores the case under its id in the table at tablePath as SaveCase does, so that a stop at any
// point leaves the table as it was or with the case saved. The table is written in a folder
// beside it and renamed into place in one step; its memo file is only appended to meanwhile (the
// table as it was still reads every memo in it). A new table, or with `fresh` one that replaces
// what the table held, starts from the empty template table in templateFolder (com.dbf, com.dbt).
bool SaveCaseWhole(const std::string& tablePath, const std::string& templateFolder, bool fresh,
                   const std::string& idText, const ExposureInputs& inputs,
                   const ExposureResults& results);

// Saves the case into the table of the case saved last (made anew) and into the data folder's
// table that collects every case, as one save: the case is first kept whole in a table of its
// own beside the first ("<name>save.dbf"), which is removed once both tables hold the case; a
// stop between leaves it for the next start to finish (FinishSaveToBoth).
bool SaveCaseToBoth(const std::string& lastTable, const std::string& collectingTable,
                    const std::string& templateFolder, const ExposureInputs& inputs,
                    const ExposureResults& results);
// Finishes a save into both tables that a stop cut short, from the case kept beside the table of
// the case saved last; true when there was none or it is finished.
bool FinishSaveToBoth(const std::string& lastTable, const std::string& collectingTable,
                      const std::string& templateFolder);

// A save into a table never writes over a case's row that another program changed since this
// one read it there (LoadCase) or saved it (SaveCaseWhole, SaveCaseToBoth): the save is refused
// with a message. A new case started forgets the row read or saved last.
void ForgetCaseRow();

// Reads a text case file (one value per line in field order) and marks the scenario chosen.
// "Unable to open file." when it cannot be opened.
bool OpenCaseFile(const std::string& path, ExposureInputs& inputs, ExposureResults& results);

}  // namespace consumer
