// The dilution model's view of the industry categories: code lists, site counts, table
// names and the SIC ranges its facility walk covers.
#include "dilution/pdm_categories.h"

#include <array>
#include <vector>

#include "dilution/industry_categories.h"
#include "dilution/pdm_results.h"
#include "scenario/scenario_record.h"

// Keeps two fixed tables of the dilution model's industry categories: one holds each category's
// code-list text, site count and table-file code, and the other holds the SIC ranges its facility
// walk covers. SelectPdmCategory copies one category's list, count and table name into the globals
// SicCodeList, PdmCategorySiteCount and PdmTableFileName. The other functions only read the
// tables. The two tables are written out separately rather than one being parsed from the other:
// category 32, for example, is walked as 2250-2292 while its list reads "2251-2259,2292".
double PdmCategorySiteCount = 0;
std::string PdmTableFileName;

namespace {

struct PdmCategory {
    int category;
    const char* codeList;
    double siteCount;
    const char* tableCode;  // a file-name part, not always the first code of the list
};

// Categories run 1 to 36 and then 41, so an element's index is not its category and every lookup
// scans by the category field. Categories 25 and 41 share the list "4952" but have their own
// counts and tables (4952 and 4954).
constexpr std::array<PdmCategory, 37> PdmCategories = {{
    {1, "2891", 46, "2891"},
    {2, "7211,7213-7219,7542", 767, "7211"},
    {3, "3411", 51, "3411"},
    {4, "2865", 89, "2866"},
    {5, "3674,3679", 273, "3674"},
    {6, "3471", 2050, "3471"},
    {7, "3320-3329,3360-3369", 323, "3320"},
    {8, "2893", 22, "2893"},
    {9, "2810-2819", 405, "2810"},
    {10, "3631-3633,3639,3431,3469", 181, "3631"},
    {11, "3111", 115, "3111"},
    {12, "2911,2992", 183, "2911"},
    {13,
     "3411-3462,3465-3471,3482-3599,3613-3623,3629,3634-3636,3643-3651,3661-3671,3673,3676-3678,"
     "3693-3694,3699,3711-3841,3851,3873-3999",
     2001, "3462"},
    {14, "3711,3713", 83, "3711"},
    {15, "2865,2869", 263, "2865"},
    {16, "1010-1099", 219, "1010"},
    {17, "2851", 92, "2851"},
    {18, "2621,2631,2661", 427, "2621"},
    {19, "2621", 257, "2622"},
    {20, "2631", 131, "2631"},
    {21, "2819,2869,2879", 488, "2819"},
    {22, "2911", 156, "2912"},
    {23, "2821,2823,2824", 278, "2821"},
    {24, "4952 from 1011-1999,2211-5199,5511-5599,7211-8099", 1305, "4953"},
    {25, "4952", 12646, "4952"},
    {26, "3315-3317,3351-3357,3463,3497", 351, "3315"},
    {27, "2710-2779", 381, "2710"},
    {28, "2611", 71, "2611"},
    {29, "3011,3021,3031,3041", 117, "3011"},
    {30, "2841-2844", 189, "2841"},
    {31, "4911", 539, "4911"},
    {32, "2251-2259,2292", 263, "2250"},
    {33, "2231", 559, "2231"},
    {34, "2261,2262,2269", 215, "2261"},
    {35, "2231,2250-2259,2260,2269,2292", 81, "2232"},
    {36, "2281-2284", 151, "2281"},
    {41, "4952", 8873, "4954"},
}};

// Each range is inclusive at both ends, and a category's ranges keep the walk order.
struct CategoryRanges {
    int category;
    std::vector<SicRange> ranges;
};

const std::vector<CategoryRanges>& WalkRanges() {
    // Built once, on the first call. The spans handed out by PdmCategoryRanges point into this
    // static vector, so they stay valid after the call returns. Categories 24 and 41 have no entry
    // here.
    static const std::vector<CategoryRanges> ranges = {
        {1, {{2891, 2891}}},
        {2, {{7211, 7211}, {7213, 7219}, {7542, 7542}}},
        {3, {{3411, 3411}}},
        {4, {{2865, 2865}}},
        {5, {{3674, 3674}, {3679, 3679}}},
        {6, {{3471, 3471}}},
        {7, {{3320, 3329}, {3360, 3369}}},
        {8, {{2893, 2893}}},
        {9, {{2810, 2819}}},
        {10, {{3631, 3633}, {3639, 3639}, {3431, 3431}, {3469, 3469}}},
        {11, {{3111, 3111}}},
        {12, {{2911, 2911}, {2992, 2992}}},
        {13,
         {{3411, 3462},
          {3465, 3471},
          {3482, 3599},
          {3613, 3623},
          {3629, 3629},
          {3634, 3636},
          {3643, 3651},
          {3661, 3671},
          {3673, 3673},
          {3676, 3678},
          {3693, 3694},
          {3699, 3699},
          {3711, 3841},
          {3851, 3851},
          {3873, 3999}}},
        {14, {{3711, 3711}, {3713, 3713}}},
        {15, {{2865, 2865}, {2869, 2869}}},
        {16, {{1010, 1099}}},
        {17, {{2851, 2851}}},
        {18, {{2621, 2621}, {2631, 2631}, {2661, 2661}}},
        {19, {{2621, 2621}}},
        {20, {{2631, 2631}}},
        {21, {{2819, 2819}, {2869, 2869}, {2879, 2879}}},
        {22, {{2911, 2911}}},
        {23, {{2821, 2821}, {2823, 2824}}},
        {25, {{4952, 4952}}},
        {26, {{3315, 3317}, {3351, 3357}, {3463, 3463}, {3497, 3497}}},
        {27, {{2710, 2779}}},
        {28, {{2611, 2611}}},
        {29, {{3011, 3011}, {3021, 3021}, {3031, 3031}, {3041, 3041}}},
        {30, {{2841, 2844}}},
        {31, {{4911, 4911}}},
        {32, {{2250, 2292}}},
        {33, {{2231, 2231}}},
        {34, {{2261, 2262}, {2269, 2269}}},
        {35, {{2231, 2231}, {2250, 2260}, {2269, 2269}, {2292, 2292}}},
        {36, {{2281, 2284}}},
    };
    return ranges;
}

// Returns the first element whose category matches, or nullptr if the category is not in the
// table.
const PdmCategory* FindPdmCategory(int category) {
    for (const PdmCategory& entry : PdmCategories) {
        if (entry.category == category)
            return &entry;
    }
    return nullptr;
}

}  // namespace

void SelectPdmCategory(int category, int highEnd) {
    // The prefix is set before the lookup, so an unknown category gets "pdm\pdm.dbf" or
    // "pdm\pdma.dbf". Any highEnd other than 1 picks the average table; category 4 with highEnd 2
    // gives "pdm\pdma2866.dbf".
    PdmTableFileName = highEnd == 1 ? "pdm\\pdm" : "pdm\\pdma";
    for (const PdmCategory& entry : PdmCategories) {
        if (entry.category == category) {
            SicCodeList = entry.codeList;
            PdmCategorySiteCount = entry.siteCount;
            PdmTableFileName += entry.tableCode;
            break;
        }
    }
    PdmTableFileName += ".dbf";
}

std::string PdmCategoryCodeList(int category) {
    const PdmCategory* entry = FindPdmCategory(category);
    // The table's C string is converted into the returned std::string.
    return entry ? entry->codeList : "";
}

std::vector<PdmCategoryTable> PdmCategoryTableList() {
    std::vector<PdmCategoryTable> tables;
    for (const PdmCategory& entry : PdmCategories) {
        // Produces one entry per table element, in table order: 37 in all, including 41.
        tables.push_back({entry.category, entry.tableCode, entry.siteCount});
    }
    return tables;
}

void SelectPdmCategory() {
    // The record's SIC_CODE field is used directly as the category number.
    SelectPdmCategory(CurrentPmn.SIC_CODE, PdmHighEnd);
}

bool PdmCategoryKnown(int category) {
    return FindPdmCategory(category) != nullptr;
}

std::span<const SicRange> PdmCategoryRanges(int category) {
    for (const CategoryRanges& entry : WalkRanges()) {
        if (entry.category == category) {
            // The returned span views the vector owned by WalkRanges' static table.
            return entry.ranges;
        }
    }
    return {};
}
