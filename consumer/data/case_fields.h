// The 61 values of a stored case in field order: the case table's fields 1-61 and the lines
// of a text case file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "consumer/model/case_records.h"

namespace consumer {

struct CaseField {
    enum class Kind { Text, Whole, Number, Result };
    Kind kind;
    std::string ExposureInputs::*text = nullptr;
    std::int32_t ExposureInputs::*whole = nullptr;
    double ExposureInputs::*number = nullptr;
    int result = 0;  // index into the results
    int width = 0;   // characters a text field of the case table holds
};

inline constexpr int kCaseFieldCount = 61;
inline constexpr unsigned kCommentsField = 62;
// Field 5 is written from the age group and read back as the stored age group.
inline constexpr int kAgeGroupField = 5;

const std::array<CaseField, kCaseFieldCount>& CaseFields();

// The characters of a text the case table's code page (Windows-1252) has no place for; "" when
// it holds them all.
std::string UnheldCharacters(const std::string& text);
// The bytes the case table stores for a text (what its field widths count).
size_t StoredLength(const std::string& text);

// The first of the case's key texts (identification number, product name) the case table cannot
// hold whole, or a blank identification number, as a message; "" when both can be stored. A case
// is neither run nor saved while there is one: it would be stored under another key, or none.
std::string CaseTextProblem(const ExposureInputs& inputs);

// True when the two cases store the same inputs (the input fields; comments left out).
bool SameStoredInputs(const ExposureInputs& a, const ExposureInputs& b);

// A case as a table row holds it: its inputs, results and comments.
struct StoredValues {
    ExposureInputs inputs;
    ExposureResults results;
};

// True when saving the case would store what values stores: every field and the comments.
bool SameStoredCase(const ExposureInputs& inputs, const ExposureResults& results,
                    const StoredValues& values);

}  // namespace consumer
