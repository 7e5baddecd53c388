// A stored case row read by position, and what its own inputs say its doses must be: the dermal
// dose formulas worked here, the averaging times from the case's years.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace consumer_stateful {

// Positions (1-based) of the case table's fields.
enum CaseField : int {
    fId = 1,
    fProduct = 2,
    fScenario = 3,
    fAgeGroup = 5,
    fScenarioClass = 6,
    fDoseType = 7,
    fEvents = 8,
    fYears = 13,
    fInhalDuring = 15,
    fInhalAfter = 16,
    fBodyWeight = 20,
    fLifetime = 21,
    fAtAdd = 22,
    fAmountOnSkin = 24,
    fDermalDuration = 25,
    fDensity = 26,
    fDilution = 27,
    fAreaBody = 28,
    fFrequencyBody = 29,
    fFrequencyHands = 30,
    fAreaHands = 31,
    fWfMedian = 35,
    fWf90 = 36,
    fPermeability = 39,
    fInhLadd = 44,
    fInhLadc = 45,
    fInhAdd = 46,
    fInhAdr = 48,
    fInhLaddAt = 50,
    fInhAddAt = 52,
    fDermLadd = 56,
    fDermAdd = 57,
    fDermAdr = 58,
    fDermLaddAt = 59,
    fDermAddAt = 60,
    fDermAdrAt = 61,
};

inline constexpr double kNotAssessed = -99;

struct CaseRow {
    std::vector<std::string> cells;
    std::string Text(int field) const {
        return field >= 1 && static_cast<size_t>(field) <= cells.size()
                   ? cells[static_cast<size_t>(field - 1)]
                   : "";
    }
    double Number(int field) const { return std::strtod(Text(field).c_str(), nullptr); }
};

// Equal within what the table's decimals keep of each input and result.
inline bool StoredClose(double stored, double worked) {
    return std::fabs(stored - worked) <= 1e-9 * std::fabs(worked) + 2e-12;
}

// The dermal doses the row's own inputs give, in the order LADD, ADD, ADR.
struct DermalDoses {
    double ladd = kNotAssessed;
    double add = kNotAssessed;
    double adr = kNotAssessed;
    double laddAt = kNotAssessed;
    double addAt = kNotAssessed;
};

inline bool UsesHands(const CaseRow& row) {
    return row.Text(fScenario) == "Bar Soap";
}

inline bool HasChronicDoses(const CaseRow& row) {
    return row.Number(fAgeGroup) == 1 || row.Text(fScenario) == "User Defined";
}

inline double AmountOnSkin(const CaseRow& row) {
    if (row.Text(fDoseType) == "Absorbed")
        return row.Number(fPermeability) * row.Number(fDermalDuration) * row.Number(fDensity) *
               row.Number(fDilution);
    return row.Number(fAmountOnSkin);
}

inline DermalDoses WorkedDermalDoses(const CaseRow& row) {
    const double amount = AmountOnSkin(row);
    const double handsArea = UsesHands(row) ? row.Number(fAreaHands) : 0.0;
    const double handsFrequency = UsesHands(row) ? row.Number(fFrequencyHands) : 0.0;
    const double events =
        handsFrequency * handsArea + row.Number(fFrequencyBody) * row.Number(fAreaBody);
    const double years = row.Number(fYears);
    DermalDoses d;
    if (HasChronicDoses(row)) {
        const double total = events * row.Number(fWfMedian) * years * amount * 1000;
        d.laddAt = row.Number(fLifetime) * 365;
        d.ladd = total / d.laddAt;
        // The daily dose is averaged over the case's own years of use.
        d.addAt = years * 365;
        d.add = total / d.addAt;
    }
    d.adr = (2 * handsArea + row.Number(fAreaBody)) * row.Number(fWf90) * amount * 1000;
    return d;
}

// True when the row's dermal results are marked not assessed (no run of these inputs).
inline bool DermalNotAssessed(const CaseRow& row) {
    return row.Number(fDermLadd) == kNotAssessed && row.Number(fDermAdd) == kNotAssessed &&
           row.Number(fDermAdr) == kNotAssessed;
}

inline bool InhalationNotAssessed(const CaseRow& row) {
    for (int field = fInhLadd; field <= fInhAdr; ++field) {
        if (row.Number(field) != kNotAssessed)
            return false;
    }
    return true;
}

inline std::string Named(const char* what, double stored, double worked) {
    char text[160];
    std::snprintf(text, sizeof text, "%s stored %.12g, worked %.12g", what, stored, worked);
    return text;
}

// What is wrong with the row's results for its own inputs; empty when nothing.
inline std::vector<std::string> RowDoseFaults(const CaseRow& row) {
    std::vector<std::string> faults;
    auto expect = [&](const char* what, int field, double worked) {
        if (!StoredClose(row.Number(field), worked))
            faults.push_back(Named(what, row.Number(field), worked) + " [" + row.Text(field) + "]");
    };
    if (row.Text(fId).empty())
        faults.push_back("a row stored under an empty id");
    if (!StoredClose(row.Number(fAtAdd), row.Number(fYears)))
        faults.push_back("averaging time of the daily doses " + row.Text(fAtAdd) +
                         " years is not the case's " + row.Text(fYears) + " years of use");
    if (!DermalNotAssessed(row)) {
        if (row.Number(fScenarioClass) == 1)
            faults.push_back("dermal results for an inhalation-only product");
        DermalDoses d = WorkedDermalDoses(row);
        expect("dermal LADD", fDermLadd, d.ladd);
        expect("dermal ADD", fDermAdd, d.add);
        expect("dermal ADR", fDermAdr, d.adr);
        expect("dermal LADD averaging time", fDermLaddAt, d.laddAt);
        expect("dermal ADD averaging time", fDermAddAt, d.addAt);
        expect("dermal ADR averaging time", fDermAdrAt, 1.0);
        if (row.Number(fWfMedian) <= 0 || row.Number(fWf90) <= 0)
            faults.push_back("a dermal dose worked without weight fractions");
    }
    if (!InhalationNotAssessed(row) && HasChronicDoses(row)) {
        // The same mass inhaled over the years of use, averaged over the lifetime and over the
        // years: the ADD is the LADD times the lifetime over the years.
        expect("inhalation LADD averaging time", fInhLaddAt, row.Number(fLifetime) * 365);
        expect("inhalation ADD averaging time", fInhAddAt, row.Number(fYears) * 365);
        // The model input carries the years and the lifetime in days with six significant
        // digits, so the two averages agree to a few parts in a million, no closer.
        const double ratio = row.Number(fLifetime) / row.Number(fYears);
        const double add = row.Number(fInhLadd) * ratio;
        if (std::fabs(row.Number(fInhAdd) - add) > 1.2e-5 * std::fabs(add) + 2e-12 * (1 + ratio))
            faults.push_back(
                Named("inhalation ADD (the LADD over the years)", row.Number(fInhAdd), add));
        if (row.Number(fWfMedian) <= 0)
            faults.push_back("an inhalation dose worked without a weight fraction");
    }
    return faults;
}

}  // namespace consumer_stateful
