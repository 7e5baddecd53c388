// The windows of a program started and waited for stay in front of the window that waits for it.
#pragma once

#include <optional>
#include <string>
#include <vector>

class QWindow;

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

// Makes every window of this program shown from now on that has no window of its own program to
// stay in front of transient for the given window, which window managers keep in front of it.
void KeepWindowsInFrontOf(QWindow* waiting);

}  // namespace forms
