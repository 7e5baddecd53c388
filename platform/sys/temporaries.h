// Clearing what stopped writes of one file left beside it.
#pragma once

#include <string>

namespace sys {

// Removes the temporaries (TemporaryBeside's names, a temporary of a temporary among them) that
// stopped writes of one file left beside it; those of a process still running stay, and nothing
// else of the folder is touched. Where the folder also holds the person's own files, whose names
// may end as a temporary's do, this is the clearing to use rather than RemoveStaleTemporaries.
void RemoveStaleTemporariesOf(const std::string& file);

}  // namespace sys
