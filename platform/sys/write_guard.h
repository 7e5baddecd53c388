// The one check every file a person names to be written passes, in all three programs.
#pragma once

#include <string>

namespace sys {

// How the writer uses the file it was given.
enum class WriteUse {
    // Written whole: a printout, a document, a copy of a report.
    Replace,
    // A case table whose rows are updated in place; the writer checks the table's layout itself.
    CaseTable,
};

// Why a file a person named may not be written, naming the file; empty when it may. Refused are
// the files the suite reads: anything in the program folder (executables, tables, templates, help
// pages, pictures, path files, markers) except in the data folder when that lies within it, and
// for a file written whole every existing table, memo or index file (the data folder's among
// them). The name is taken both as written and as the programs' own writers take it (a name that
// does not exist matched in another letter case), and a link is judged by where it points too.
std::string WriteRefusal(const std::string& path, WriteUse use = WriteUse::Replace);

// The data folder that lies within the program folder and may be written there, when the path
// file data.drv of the program folder names none: the folder the main program starts with.
inline constexpr const char* kDefaultDataSubfolder = "results";

}  // namespace sys
