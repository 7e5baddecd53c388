// The keys of a chemical's releases in the scenario table, made whole after a stopped deletion,
// its releases brought in line after a stopped commit of its chemical block, and the one load of
// a chemical.
#include "scenario/release_keys.h"

#include <algorithm>
#include <utility>

#include "platform/sys/text.h"
#include "scenario/exposure_factors.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"

namespace {

std::string KeyOfRow(tables::Table& table) {
    return table.AsString("PMN_ID");
}

// The release number of a key of the chemical; 0 when the text after the comma is no number.
long NumberOfKey(const std::string& key, const std::string& chemId) {
    long number = 0;
    if (!sys::ParseLong(key.substr(chemId.size() + 1), number) || number < 1)
        return 0;
    return number;
}

// The chemical's numbered releases the table holds, in ascending order, and its other keys.
std::pair<std::vector<long>, std::vector<std::string>> HeldReleases(tables::Table& table,
                                                                    const std::string& chemId) {
    std::vector<long> numbers;
    std::vector<std::string> others;
    if (!table.IsOpen() || table.IsEmpty())
        return {numbers, others};
    for (table.First(); !table.Eof(); table.Next()) {
        const std::string key = KeyOfRow(table);
        if (ChemicalIdOf(key) != chemId)
            continue;
        if (long number = NumberOfKey(key, chemId);
            number > 0 && ReleaseKey(chemId, int(number)) == key)
            numbers.push_back(number);
        else
            others.push_back(key);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::sort(others.begin(), others.end());
    return {numbers, others};
}

// Moves the table to the row of the key; false when it holds no such row.
bool WalkToRow(tables::Table& table, const std::string& key) {
    for (table.First(); !table.Eof(); table.Next()) {
        if (KeyOfRow(table) == key)
            return true;
    }
    return false;
}

void RekeyCurrentRow(tables::Table& table, const std::string& key) {
    table.Edit();
    try {
        table.SetString("PMN_ID", key);
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
}

// The stored columns of the chemical block that only a commit of the chemical writes, and writes
// alike into every release: a release whose columns differ from release 1's was left behind by a
// commit that was stopped (release 1 is written first). The block's weight fractions, treatment
// removal and consumer exposure duration are left out: a release may hold its own (the consumer
// hand-back, the dilution page, the population choice store them into one release).
const char* const kCommittedColumns[] = {
    "CHEMNAME", "MODGUYS", "VP",       "BCF",        "MW",       "DWT",
    "WSOLUBLE", "KOW",     "MELT_PT",  "AEROSOL",    "HENRY",    "DATATEMP",
    "MIGRATE",  "MIGFACT", "SLUDGEAB", "LOSS2SLUDG", "INCIN_LO", "INCIN_HI",
};

std::vector<std::string> CommittedColumnsOfRow(tables::Table& table) {
    std::vector<std::string> texts;
    for (const char* column : kCommittedColumns)
        texts.push_back(table.HasField(column) ? table.AsString(column) : std::string());
    return texts;
}

// The keys of the chemical's releases after release 1 whose committed columns differ from
// release 1's, in key order; none when the table has no release 1. Reads only the chemical's rows,
// found on the key index the scenario table keeps.
std::vector<std::string> ReleasesBehindTheFirst(tables::Table& table, const std::string& chemId) {
    std::vector<std::string> behind;
    const std::string first = ReleaseKey(chemId, 1);
    if (!table.IsOpen() || table.IsEmpty())
        return behind;
    table.FindNearest(first);
    if (table.Eof() || KeyOfRow(table) != first)
        return behind;
    const std::vector<std::string> committed = CommittedColumnsOfRow(table);
    for (bool more = table.FindPrefix(chemId + ","); more && !table.Eof(); table.Next()) {
        const std::string key = KeyOfRow(table);
        if (key.compare(0, chemId.size() + 1, chemId + ",") != 0)
            break;
        if (key != first && ChemicalIdOf(key) == chemId &&
            CommittedColumnsOfRow(table) != committed)
            behind.push_back(key);
    }
    return behind;
}

}  // namespace

std::string ReleaseKey(const std::string& chemId, int number) {
    return chemId + "," + std::to_string(number);
}

std::vector<std::string> HeldReleaseKeys(tables::Table& table, const std::string& chemId) {
    auto [numbers, others] = HeldReleases(table, chemId);
    std::vector<std::string> keys;
    for (long number : numbers)
        keys.push_back(ReleaseKey(chemId, int(number)));
    keys.insert(keys.end(), others.begin(), others.end());
    return keys;
}

std::vector<std::string> HeldReleaseKeys(const std::string& chemId) {
    return HeldReleaseKeys(Tables().PmnTable, chemId);
}

std::map<std::string, std::string> MakeReleaseKeysWhole(tables::Table& table,
                                                        const std::string& chemId) {
    std::map<std::string, std::string> moved;
    if (chemId.empty())
        return moved;
    const std::vector<long> numbers = HeldReleases(table, chemId).first;
    for (size_t at = 0; at < numbers.size(); ++at) {
        const std::string held = ReleaseKey(chemId, int(numbers[at]));
        const std::string wanted = ReleaseKey(chemId, int(at) + 1);
        if (held != wanted && WalkToRow(table, held)) {
            RekeyCurrentRow(table, wanted);
            moved[held] = wanted;
        }
    }
    return moved;
}

namespace {

// Finishes a commit of the chemical block that was stopped between two release rows: every
// further release whose committed columns differ from release 1's is written as the commit writes
// it. Reads only, and writes nothing, when no release differs; the snapshot of the factors that
// the forms carry between releases is left alone.
void BringReleasesInLineWithTheFirst(const std::string& chemId) {
    const std::vector<std::string> behind = ReleasesBehindTheFirst(Tables().PmnTable, chemId);
    if (behind.empty())
        return;
    LoadScenarioRecord(ReleaseKey(chemId, 1));
    const pmn_record first = CurrentPmn;
    for (const std::string& key : behind) {
        LoadScenarioRecord(key);
        CarryChemicalBlock(first, CurrentPmn);
        SaveScenarioRecord();
    }
}

}  // namespace

void LoadChemical(const std::string& chemId) {
    // A table that takes no writes (a read-only data folder) is shown as it is stored; what a
    // stopped change left is finished by the first load that may write.
    if (!Tables().PmnTable.ReadOnly()) {
        MakeReleaseKeysWhole(Tables().PmnTable, chemId);
        BringReleasesInLineWithTheFirst(chemId);
    }
    LoadScenarioRecord(ReleaseKey(chemId, 1));
}

bool ChemicalBlockMayBeStored() {
    const pmn_record& r = CurrentPmn;
    return (!r.LoadedKey.empty() && ChemicalIdOf(r.LoadedKey) == r.CaseNum) ||
           HeldReleaseKeys(r.CaseNum).empty();
}
