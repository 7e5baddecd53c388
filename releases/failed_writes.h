// What the release form and its dialogs say of a change they could not write.
#pragma once

#include <exception>
#include <string>

// "<outcome>: <file> could not be written (<cause>).", the outcome saying what was not stored.
// The cause is the one the system sees for that file (a full disk, a read-only folder or file)
// or saw at its failed write, else the table's own words for the failure (the system's error
// among them).
std::string NotStoredMessage(const std::string& outcome, const std::exception& error);
