// Help shown by a viewer program of its own: the program that asks for help starts it and never
// waits for it, so whatever a page holds, it can keep busy only the viewer.
#pragma once

#include <string>

namespace forms {

// The viewer program: beside the running program, else in the folder OMBRIX_PROGRAM_DIR names.
std::string HelpViewerProgram();

// Starts the viewer on the page (a file of the program folder's help/ folder) and returns at
// once; false when the viewer could not be started.
bool StartHelpViewer(const std::string& page);

// How long the viewer may be kept busy (its window taking no input) before it gives the page up
// and says so: OMBRIX_HELP_PATIENCE_MS when set, else ten seconds.
int HelpViewerPatienceMs();

// The viewer program's body: shows the page given as its one argument in a window of its own.
// When OMBRIX_HELP_OUTCOME names a file, the viewer writes there what became of the page
// ("shown", "refused: <why>", "given up: <why>") and ends instead of waiting for a person.
int RunHelpViewer(int argc, char** argv);

}  // namespace forms
