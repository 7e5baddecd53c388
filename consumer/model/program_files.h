// The files the consumer model reads itself, which nothing it writes for the user may replace.
#pragma once

#include <string>

namespace consumer {

// Why the program must not write a file the user names to the path: it lies in the program's own
// folder (templates, the empty case table, model and help files) or it is the data.drv beside the
// program. Empty when the path may be written. The path is taken as the writer would take it (a
// name that does not exist matches one in another letter case).
std::string ProgramFolderReason(const std::string& path);

// The same for a document, which must also never replace an existing table, memo or index file.
std::string ProgramFileReason(const std::string& path);

}  // namespace consumer
