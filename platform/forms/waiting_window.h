// The windows of a program started and waited for stay in front of the window that waits for it.
#pragma once

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace forms {

// The environment variable that names, to a program started and waited for, the window waiting.
inline constexpr const char* kWaitingWindowVariable = "OMBRIX_WAITING_WINDOW";

// The environment entries for a program about to be started and waited for: the id of the
// window the person was using (the active window, else the topmost shown one); none without one.
std::vector<std::string> WaitingWindowEntries();

// In a program started so: takes the waiting window's id from the environment (so that what this
// program starts in turn does not inherit it) and keeps every window this program shows in front
// of it. Nothing without the variable, or where the window system cannot name another program's
// window.
void StayInFrontOfWaitingWindow();

// The window id a variable's text names: decimal digits only, not 0; nothing otherwise.
std::optional<unsigned long long> WaitingWindowIdFrom(const std::string& text);

// The id of the waiting window this program was given; 0 when none.
unsigned long long WaitingWindowId();

// Keeps every window of this program shown from now on in front of the window of another program
// with the given id (0: none): a dialog shown while a window of this program is shown stays in
// front of that window instead, and a window that already stays in front of one of this program's
// windows keeps it. The other program's window is named to the window system only, never adopted
// as a window of this program, so this program still ends when its last own window closes.
void KeepWindowsInFrontOf(unsigned long long waiting);

// The id of the other program's window a window of this program was put in front of; 0 if none.
unsigned long long InFrontOf(const QWidget* window);

}  // namespace forms
