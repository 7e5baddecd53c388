// Deleting one release of a chemical from the scenario table and numbering the following
// releases down by one, by key in the table, independent of any list on screen.
#include "releases/release_renumber.h"

#include <algorithm>
#include <utility>

#include "platform/sys/text.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"

namespace {

tables::Table& Pmn() {
    return Tables().PmnTable;
}

// Moves the scenario table to the row of the key; false when the table has no such row.
bool SeekRow(const std::string& key) {
    if (Pmn().IsEmpty())
        return false;
    Pmn().FindNearest(key);
    return !Pmn().Eof() && PmnFieldAsString("PMN_ID") == key;
}

// Marks the current row deleted, in one write of the record.
void DeleteCurrentRow() {
    Pmn().Edit();
    std::string bytes = Pmn().RecordBytes();
    bytes[0] = '*';
    Pmn().SetRecordBytes(bytes);
    Pmn().Post();
}

void RekeyCurrentRow(const std::string& key) {
    Pmn().Edit();
    Pmn().SetString("PMN_ID", key);
    Pmn().Post();
}

}  // namespace

std::string ReleaseKey(const std::string& chemId, int number) {
    return chemId + "," + std::to_string(number);
}

int CountReleaseRows(const std::string& chemId) {
    int count = 0;
    for (Pmn().First(); !Pmn().Eof(); Pmn().Next()) {
        if (ChemicalIdOf(PmnFieldAsString("PMN_ID")) == chemId)
            ++count;
    }
    return count;
}

namespace {

// The release number of a key of the chemical; 0 when the text after the comma is no number.
long NumberOfKey(const std::string& key, const std::string& chemId) {
    long number = 0;
    if (!sys::ParseLong(key.substr(chemId.size() + 1), number) || number < 1)
        return 0;
    return number;
}

// The chemical's numbered releases the table holds, in ascending order, and its other keys.
std::pair<std::vector<long>, std::vector<std::string>> HeldReleases(const std::string& chemId) {
    std::vector<long> numbers;
    std::vector<std::string> others;
    for (Pmn().First(); !Pmn().Eof(); Pmn().Next()) {
        const std::string key = PmnFieldAsString("PMN_ID");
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

}  // namespace

std::vector<std::string> HeldReleaseKeys(const std::string& chemId) {
    auto [numbers, others] = HeldReleases(chemId);
    std::vector<std::string> keys;
    for (long number : numbers)
        keys.push_back(ReleaseKey(chemId, int(number)));
    keys.insert(keys.end(), others.begin(), others.end());
    return keys;
}

void CloseUpReleaseNumbers(const std::string& chemId) {
    const std::vector<long> numbers = HeldReleases(chemId).first;
    for (size_t at = 0; at < numbers.size(); ++at) {
        const int wanted = int(at) + 1;
        if (numbers[at] != wanted && SeekRow(ReleaseKey(chemId, int(numbers[at]))))
            RekeyCurrentRow(ReleaseKey(chemId, wanted));
    }
}

bool DeleteReleaseAndRenumber(const std::string& chemId, int number, int count) {
    if (number < 1 || number > count)
        return false;
    if (SeekRow(ReleaseKey(chemId, number)))
        DeleteCurrentRow();
    CloseUpReleaseNumbers(chemId);
    return true;
}

std::string KeyAfterDeletion(const std::string& key, const std::string& chemId, int deleted) {
    if (ChemicalIdOf(key) != chemId)
        return key;
    long number = 0;
    if (!sys::ParseLong(key.substr(chemId.size() + 1), number))
        return key;
    if (number == deleted)
        return "";
    return number > deleted ? ReleaseKey(chemId, int(number - 1)) : key;
}
