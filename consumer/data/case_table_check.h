// Whether a table the user names can take a case: it has the case table's fields.
#pragma once

#include <string>

namespace consumer {

// Why a case cannot be saved into the existing table at tablePath: it cannot be read as a table,
// or its fields are not those of the empty case table at templatePath (same names and kinds, in
// the same order, since a case is written field by field). Empty when it can take the case.
std::string CaseTableProblem(const std::string& tablePath, const std::string& templatePath);

// The message for a case table at tablePath that cannot be opened to read a case from: it names
// the file and why (missing, a folder, not readable, or not a case table in the words of
// CaseTableProblem), so that an open and a save say the same of one damaged table.
std::string CaseTableOpenMessage(const std::string& tablePath, const std::string& templatePath);

// Why the memo file at memoPath cannot take a saved case's comments: something other than a plain
// file stands there, it cannot be opened for writing, or its header is cut short or damaged. The
// table at readerPath, which will read the memo file, tells its kind. Empty when it can take them,
// and when there is none (a save then puts the template's in place).
std::string MemoFileProblem(const std::string& memoPath, const std::string& readerPath);

}  // namespace consumer
