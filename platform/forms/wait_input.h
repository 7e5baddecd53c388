// The behaviour of the windows while the program waits for another program it started.
#pragma once

namespace forms {

// Installs the wait the suite's programs use: windows keep painting, while every click, key,
// wheel turn and touch made during the wait is dropped, including input the window system
// delivers only after the other program ended; nothing of it is carried out later. The program
// waited for is told which window waits, so that its windows stay in front of it.
void InstallWaitWithoutInput();

// True while such a wait is under way.
bool WaitingForProgram();

}  // namespace forms
