// Deleting one release of a chemical from the scenario table and numbering the following
// releases down by one, by key in the table, independent of any list on screen.
#pragma once

#include <string>
#include <vector>

// "<chemical id>,<number>".
std::string ReleaseKey(const std::string& chemId, int number);

// The number of rows of the scenario table that belong to the chemical.
int CountReleaseRows(const std::string& chemId);

// The keys of the chemical's releases the table holds, in the order of their numbers; a key
// without a number after its comma comes last.
std::vector<std::string> HeldReleaseKeys(const std::string& chemId);

// Gives the chemical's releases the numbers 1, 2, 3 .. in the order of the numbers they hold, so
// that a gap (a deletion that was stopped before it renumbered every release) is closed. Each
// row is re-keyed by one write, in ascending order, so that at every moment each key names one
// row and the releases keep their order: stopped at any moment, the next close-up completes it.
void CloseUpReleaseNumbers(const std::string& chemId);

// Deletes release `number` of the chemical and gives each release number+1 .. count the number
// one lower (release r's row, with its comments, becomes release r-1), by a close-up. A release
// number outside 1..count changes nothing and gives false.
bool DeleteReleaseAndRenumber(const std::string& chemId, int number, int count);

// The key a release has after release `deleted` was removed: releases after it move down by
// one; the deleted release itself gives "" (it no longer exists); other keys stay.
std::string KeyAfterDeletion(const std::string& key, const std::string& chemId, int deleted);
