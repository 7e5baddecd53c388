// The check after a results run: every release's page values, the printed pages and the report
// document against the doses the test works from the stored rows itself.
#pragma once

#include <string>
#include <vector>

#include "tests/stateful/case_model.h"
#include "tests/stateful/dbf_rows.h"
#include "tests/stateful/person.h"

namespace stateful {

// The differences found, added to problems.
void CheckResults(const CaseModel& model, const DbfTable& table, const ResultsSeen& seen,
                  std::vector<std::string>& problems);

}  // namespace stateful
