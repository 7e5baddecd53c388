// The keys of a chemical's releases in the scenario table ("<chemical id>,<number>"), making them
// whole after a deletion that was stopped before it renumbered every release, and the one load
// through which every form first reads a chemical.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/tables/table.h"

// "<chemical id>,<number>".
std::string ReleaseKey(const std::string& chemId, int number);

// The keys of the chemical's releases the table holds, in the order of their numbers; a key
// without a number after its comma comes last.
std::vector<std::string> HeldReleaseKeys(tables::Table& table, const std::string& chemId);
// The same, of the scenario table.
std::vector<std::string> HeldReleaseKeys(const std::string& chemId);

// Gives the chemical's releases the numbers 1, 2, 3 .. in the order of the numbers they hold, so
// that a gap (a deletion that was stopped before it renumbered every release) is closed. Each
// row is re-keyed by one write, in ascending order, so that at every moment each key names one
// row and the releases keep their order: stopped at any moment, the next call completes it.
// Gives the keys it changed, old key to new key.
std::map<std::string, std::string> MakeReleaseKeysWhole(tables::Table& table,
                                                        const std::string& chemId);

// Loads the chemical into CurrentPmn as every form first reads it: its keys made whole (above),
// its further releases written as a commit of the chemical block writes them (release 1's block
// and exposure factors, with the values each release works from them) where a commit stopped
// between two release rows left them with an older block, then its release 1. Whichever form is
// reached first after a stopped deletion or commit, nothing is shown or stored before the
// releases are whole again.
void LoadChemical(const std::string& chemId);

// True when CurrentPmn's chemical block may be written over the chemical's releases: it was read
// from one of them, or the chemical has no release in the table yet.
bool ChemicalBlockMayBeStored();
