// The release's row of the scenario table.
#include "predictor/release_row.h"

#include "platform/tables/error.h"

namespace {

bool Listed(const std::string& releases) {
    // RELEASES is read by position, and the size tests keep short texts from being indexed past
    // their end. For example, "ab" is not listed, while "--X" (size 3, [2] == 'X') is.
    return (releases.size() > 2 && releases[2] == 'X') ||
           (releases.size() > 3 && releases[3] == 'X');
}

void RequireRelease(tables::Table& table, const std::string& key) {
    // This leaves the table on the key's row for the caller to edit. The throw comes before any
    // Edit, so there is nothing to cancel.
    if (!GoToRelease(table, key))
        throw tables::TableError(table.FileName(), "",
                                 "the release " + key + " is no longer in the table");
}

void SetNumber(tables::Table& table, const char* field, double value) {
    if (table.AsFloat(field) != value)
        table.SetFloat(field, value);
}

void SetConcentrations(tables::Table& table, const AirConcentrations& c) {
    // Unlike the inputs, all four values are written even when they equal the row's.
    table.SetFloat("IREL_DOWN", c.stackAnnual);
    table.SetFloat("ACUTE_CONC", c.stack24Hour);
    table.SetFloat("IREL_DOWNF", c.fugitiveAnnual);
    table.SetFloat("ACUTECONCF", c.fugitive24Hour);
}

}  // namespace

std::string ScenarioTablePath(const std::string& dataFolder) {
    // The strings are joined with no separator, so "data/" gives "data/nyr01.dbf".
    return dataFolder + "nyr01.dbf";
}

std::vector<std::string> ListedReleases(tables::Table& table) {
    std::vector<std::string> keys;
    // This walks the whole table and leaves it at Eof, so callers must position it again, for
    // example with GoToRelease.
    for (table.First(); !table.Eof(); table.Next()) {
        if (Listed(table.AsString("RELEASES")))
            keys.push_back(table.AsString("PMN_ID"));
    }
    return keys;
}

bool GoToRelease(tables::Table& table, const std::string& key) {
    // This is a linear scan in which the first row with the key wins. When no row has the key, the
    // table is left at Eof.
    for (table.First(); !table.Eof(); table.Next()) {
        if (table.AsString("PMN_ID") == key)
            return true;
    }
    return false;
}

ReleaseInputs ReadRelease(tables::Table& table) {
    // This reads whichever row is current, so the caller positions the table first.
    ReleaseInputs r;
    r.key = table.AsString("PMN_ID");
    r.incinRel = table.AsFloat("INCINREL");
    r.incinDays = table.AsFloat("INCINDAYS");
    r.incinPerc = table.AsFloat("INCIN_LO");
    r.fugRel = table.AsFloat("FUGREL");
    r.fugDays = table.AsFloat("FUGDAYLO");
    r.fugPerc = table.AsFloat("INCIN_HI");
    r.facName = table.AsString("FAC_NAME");
    r.numSites = table.AsFloat("SITE_HI");
    for (const EditedNumber& n : EditedNumbers()) {
        r.*n.value = table.AsFloat(n.field);
        r.*n.unit = table.AsString(n.unitField);
    }
    r.landUse = table.AsString("LAND_USE");
    r.metClass = table.AsString("METCLASS");
    // The class is not range-checked here; ApplyShownDefaults resets an out-of-range one.
    r.stabClass = int(table.AsInteger("STABCLASS"));
    // Any stored value other than exactly 1 reads as no downwash.
    r.downwash = table.AsInteger("DOWNWASH") == 1;
    return r;
}

AirConcentrations ReadConcentrations(tables::Table& table) {
    AirConcentrations c;
    c.stackAnnual = table.AsFloat("IREL_DOWN");
    c.stack24Hour = table.AsFloat("ACUTE_CONC");
    c.fugitiveAnnual = table.AsFloat("IREL_DOWNF");
    c.fugitive24Hour = table.AsFloat("ACUTECONCF");
    return c;
}

void WriteEditedInputs(tables::Table& table, const ReleaseInputs& r,
                       const AirConcentrations* results) {
    RequireRelease(table, r.key);
    table.Edit();
    // Any throw between Edit and Post cancels the edit, so the row keeps none of the partial
    // values, and then the exception is rethrown.
    try {
        for (const EditedNumber& n : EditedNumbers()) {
            SetNumber(table, n.field, r.*n.value);
            table.SetString(n.unitField, r.*n.unit);
        }
        table.SetString("LAND_USE", r.landUse);
        table.SetString("METCLASS", r.metClass);
        table.SetInteger("STABCLASS", r.stabClass);
        table.SetInteger("DOWNWASH", r.downwash ? 1 : 0);
        // With no results given, the row keeps the concentrations it already holds.
        if (results)
            SetConcentrations(table, *results);
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
}
