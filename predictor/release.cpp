// The predictor's release record: its edited numbers and the defaults of a shown release.
#include "predictor/release.h"

#include <algorithm>

#include "predictor/units.h"

// Built once, on the first call, and returned by reference. ReadRelease, WriteEditedInputs and
// SameModelInputs each walk this list, so an entry added here is read, written and compared with
// no other change.
const std::vector<EditedNumber>& EditedNumbers() {
    using R = ReleaseInputs;
    // The kind letters match the defaults that ApplyShownDefaults takes from the same lists: '0'
    // with "K", '1' with "m" or "ft", '2' with "m/sec".
    static const std::vector<EditedNumber> list = {
        {"STK_HT", &R::stkHt, "STKHTU", &R::stkHtU, '1', "Stack Height"},
        {"STK_DIAM", &R::stkDiam, "STKDMU", &R::stkDmU, '1', "Inside Stack Diameter"},
        {"STK_VEL", &R::stkVel, "STKVELU", &R::stkVelU, '2', "Stack Gas Exit Velocity"},
        {"STK_TEMP", &R::stkTemp, "STKTMPU", &R::stkTmpU, '0', "Stack Gas Temperature"},
        {"AMB_TMP", &R::ambTemp, "AMBTMPU", &R::ambTmpU, '0', "Ambient Temperature"},
        {"FUGRELHT", &R::fugRelHt, "FUGRELHTU", &R::fugRelHtU, '1', "Release Height"},
        {"FIELDLEN", &R::fieldLen, "FIELDLENU", &R::fieldLenU, '1', "Length of Release Opening"},
        {"FIELDWIDTH", &R::fieldWidth, "FWIDTHU", &R::fWidthU, '1', "Width of Release Opening"},
        {"TER_HT", &R::terHt, "TERHTU", &R::terHtU, '1', "Terrain Height"},
        {"NEAR_RES", &R::nearRes, "NEARRESU", &R::nearResU, '1',
         "Distance to Residence of Interest"},
        {"WNDSPD", &R::wndSpd, "WNDSPDU", &R::wndSpdU, '2', "Wind Speed"},
        {"FACLEN", &R::facLen, "FACLENU", &R::facLenU, '1', "Facility Length"},
        {"FACWD", &R::facWd, "FACWDU", &R::facWdU, '1', "Facility Width"},
        {"FACHT", &R::facHt, "FACHTU", &R::facHtU, '1', "Facility Height"},
    };
    return list;
}

bool HasStack(const ReleaseInputs& r) {
    // Only a positive incineration release counts. Zero or a negative value skips the stack
    // defaults here and the stack checks in ValidationMessages.
    return r.incinRel > 0;
}

bool HasFugitive(const ReleaseInputs& r) {
    return r.fugRel > 0;
}

namespace {

// This is an exact string comparison against UnitChoices(kind), so a text that differs only in
// case or spacing is not found.
bool InList(const std::string& text, char kind) {
    const std::vector<std::string>& list = UnitChoices(kind);
    return std::find(list.begin(), list.end(), text) != list.end();
}

void DefaultNumber(double& value, double fallback) {
    // Only an exact 0 means "not given". A negative value is kept, for ValidationMessages to
    // refuse.
    if (value == 0)
        value = fallback;
}

// A text that is not in its list takes the list's default.
void DefaultChoice(std::string& text, char kind, const char* fallback) {
    if (!InList(text, kind))
        text = fallback;
}

}  // namespace

// Numbers take their fallback only when they are 0, while unit texts take theirs whenever their
// list lacks them.
void ApplyShownDefaults(ReleaseInputs& r) {
    if (HasStack(r)) {
        DefaultNumber(r.stkHt, 10);
        DefaultNumber(r.stkDiam, 0.1);
        DefaultNumber(r.stkVel, 35);
        DefaultNumber(r.stkTemp, 293);
        DefaultChoice(r.stkHtU, '1', "m");
        DefaultChoice(r.stkDmU, '1', "m");
        DefaultChoice(r.stkVelU, '2', "m/sec");
        DefaultChoice(r.stkTmpU, '0', "K");
    }
    if (HasFugitive(r)) {
        DefaultNumber(r.fugRelHt, 3);
        DefaultNumber(r.fieldWidth, 10);
        DefaultNumber(r.fieldLen, 10);
        DefaultChoice(r.fugRelHtU, '1', "m");
        DefaultChoice(r.fWidthU, '1', "m");
        // An empty length unit is metres; an unknown one was written as yards.
        if (r.fieldLenU.empty())
            r.fieldLenU = "m";
        // An empty text has already become "m" above, so only a non-empty text that the length
        // list lacks ends as "yds".
        DefaultChoice(r.fieldLenU, '1', "yds");
    }
    // These inputs are defaulted whatever the release kinds. Terrain height and wind speed get no
    // number default, so a terrain height of 0 stands.
    DefaultNumber(r.ambTemp, 298);
    DefaultChoice(r.ambTmpU, '0', "K");
    DefaultChoice(r.landUse, '3', "Urban");
    DefaultChoice(r.terHtU, '1', "m");
    DefaultNumber(r.nearRes, 100);
    DefaultChoice(r.nearResU, '1', "m");
    DefaultChoice(r.metClass, '4', kMetFull);
    // An out-of-range class, such as 7 or -1, becomes 0.
    if (r.stabClass < 0 || r.stabClass > 5)
        r.stabClass = 0;
    // Facility units are defaulted only with downwash on, and facility numbers are never
    // defaulted.
    if (r.downwash) {
        DefaultChoice(r.facLenU, '1', "ft");
        DefaultChoice(r.facWdU, '1', "ft");
        DefaultChoice(r.facHtU, '1', "ft");
    }
}

// The doubles and unit texts are compared exactly. The key, the release amounts, days,
// percentages, facility name and site count are not compared, so two records that differ only
// there count as the same.
bool SameModelInputs(const ReleaseInputs& a, const ReleaseInputs& b) {
    for (const EditedNumber& n : EditedNumbers()) {
        if (a.*n.value != b.*n.value || a.*n.unit != b.*n.unit)
            return false;
    }
    return a.landUse == b.landUse && a.metClass == b.metClass && a.stabClass == b.stabClass &&
           a.downwash == b.downwash;
}
