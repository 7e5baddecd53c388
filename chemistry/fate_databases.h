// Program paths of the two outside multimedia fate models, whose chemical databases the
// properties screen fills; empty unless set (then the databases are sought in the working folder).
#pragma once

#include <string>

class TPchemFate;

extern std::string EqcProgramPath;
extern std::string Level3ProgramPath;

// The folder of a program path: everything up to and including its last backslash, or "" when
// it holds none.
std::string ProgramPathFolder(const std::string& programPath);

// The first text of the screen that a ticked model's database would take and that is no number,
// as the message naming it; "" when every one reads.
std::string FateModelTextProblem(const TPchemFate& form);
