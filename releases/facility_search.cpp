// The facility search: a prefix search along one index of the facility table, limited to a state
// or a region, with its hits staged in the search results table and read back in NPDES order.
#include "releases/facility_search.h"

#include "scenario/lookups_facility.h"
#include "scenario/lookups_search.h"
#include "scenario/table_set.h"

namespace {

constexpr int kRegionCount = 18;
constexpr const char* kStates[] = {"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA",
                                   "HI", "ID", "IL", "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA",
                                   "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY",
                                   "NC", "ND", "OH", "OK", "OR", "PA", "PR", "RI", "SC", "SD", "TN",
                                   "TX", "UT", "VT", "VA", "WA", "WI", "WV", "WY"};

// Gives the record field that belongs to the index SearchIndexName picks for the same kind, so the
// loop tests the prefix on the field the table is ordered by. Any other kind falls back to NPDES
// in both functions, which keeps the two in step.
const std::string& ComparedField(SearchKind kind) {
    switch (kind) {
        case SearchKind::Name:
            return DirectRec.NAME;
        case SearchKind::Sic:
            return DirectRec.SIC;
        case SearchKind::Reach:
            return DirectRec.REACH;
        default:
            return DirectRec.NPDES;
    }
}

// compare(0, n, prefix) reads at most the text's own length, so a text shorter than the prefix
// never matches. An empty prefix matches every text.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Reads the staged hits back in NPDES order, whatever index the search walked. Each row is copied
// as TmpRec holds it after LoadUserSite.
std::vector<tmp_record> StagedResults() {
    std::vector<tmp_record> rows;
    tables::Table& results = Tables().TmpResTable;
    results.SetIndex("NPDES");
    for (results.First(); !results.Eof(); results.Next()) {
        LoadUserSite();
        rows.push_back(TmpRec);
    }
    return rows;
}

}  // namespace

// These names must stay in step with ComparedField: the search walks the index named here and
// stops on the field chosen there.
std::string SearchIndexName(SearchKind kind) {
    switch (kind) {
        case SearchKind::Name:
            return "NAME";
        case SearchKind::Sic:
            return "SIC";
        case SearchKind::Reach:
            return "REACH";
        default:
            return "NPDES";
    }
}

// Regions are numbered 1 to kRegionCount with two digits. Region 7 gives "Region 07" and 12 gives
// "Region 12", so the digits always sit at positions 7 and 8, where PassesSearchArea reads them.
std::vector<std::string> SearchAreaEntries(bool byRegion) {
    std::vector<std::string> entries;
    if (byRegion) {
        entries.push_back("All regions");
        for (int region = 1; region <= kRegionCount; ++region)
            entries.push_back((region < 10 ? "Region 0" : "Region ") + std::to_string(region));
    } else {
        entries.push_back("All states");
        for (const char* state : kStates)
            entries.push_back(state);
    }
    return entries;
}

// The first entry ("All states" or "All regions") passes every facility. By state, the NPDES
// number's first two characters must equal the entry, so "TX" passes an NPDES beginning "TX". By
// region, the reach's first two characters must equal the entry's digits, "07" for "Region 07".
// With neither mode set, nothing passes.
bool PassesSearchArea(const std::string& npdes, const std::string& reach,
                      const std::string& areaEntry, bool firstEntry, bool byState, bool byRegion) {
    if (firstEntry)
        return true;
    if (byState)
        return npdes.substr(0, 2) == areaEntry.substr(0, 2);
    // The length check keeps substr(7, 2) from throwing on an entry shorter than 7 characters, and
    // an entry shorter than 9 passes no facility.
    if (byRegion)
        return areaEntry.size() >= 9 && reach.substr(0, 2) == areaEntry.substr(7, 2);
    return false;
}

std::vector<tmp_record> SearchFacilities(const FacilitySearchRequest& request) {
    FacilityIndexName = SearchIndexName(request.kind);
    tables::Table& results = Tables().TmpResTable;
    results.SetIndex("");
    // The results are emptied before the empty-table check, so an empty facility table still
    // leaves no hits from an earlier search.
    results.EmptyTable();
    tables::Table& facilities = Tables().SidsTable;
    if (facilities.IsEmpty())
        return {};
    ReadFacilityAt(request.text, FacilityIndexName);
    // The walk runs in the order of the chosen index and ends at the first row whose compared
    // field no longer starts with the text.
    while (!facilities.Eof() && StartsWith(ComparedField(request.kind), request.text)) {
        if (PassesSearchArea(DirectRec.NPDES, DirectRec.REACH, request.areaEntry,
                             request.firstEntry, request.byState, request.byRegion)) {
            AppendUserSite(1, DirectRec.CITY + " " + DirectRec.ST + " " + DirectRec.ZIP);
        }
        facilities.Next();
        // Checking Eof right after Next keeps the reread from running past the last row.
        if (facilities.Eof())
            break;
        ReadFacilityAt("", FacilityIndexName);
    }
    return StagedResults();
}
