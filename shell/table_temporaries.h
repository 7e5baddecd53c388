// Clearing the scenario table's temporaries from a data folder.
#pragma once

#include <string>

// Removes the temporaries stopped writes of the scenario table's files (and of the probe whether
// cases can be saved) left in a data folder. A data folder also holds the person's own files, and
// a name of theirs may end as a temporary's does: nothing else is touched.
void RemoveTableTemporaries(const std::string& folder);
