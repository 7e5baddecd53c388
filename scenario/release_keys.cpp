// The keys of a chemical's releases in the scenario table, made whole after a stopped deletion,
// and the one load of a chemical.
#include "scenario/release_keys.h"

#include <algorithm>
#include <utility>

#include "platform/sys/text.h"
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

void LoadChemical(const std::string& chemId) {
    MakeReleaseKeysWhole(Tables().PmnTable, chemId);
    LoadScenarioRecord(ReleaseKey(chemId, 1));
}

bool ChemicalBlockMayBeStored() {
    const pmn_record& r = CurrentPmn;
    return (!r.LoadedKey.empty() && ChemicalIdOf(r.LoadedKey) == r.CaseNum) ||
           HeldReleaseKeys(r.CaseNum).empty();
}
