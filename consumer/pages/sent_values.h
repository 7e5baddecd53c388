// The values a linked start gives the case, named in the questions asked before another source
// (a product's defaults, the stored case) replaces one of them.
#pragma once

#include <span>
#include <string>

#include "consumer/model/case_records.h"

namespace consumer {

// One value the main program sends with a linked case, and its name in a question.
struct SentValue {
    double ExposureInputs::*field;
    const char* label;
};

// Years of use, lifetime, body weight, inhalation rate after use, the two surface-area ratios.
std::span<const SentValue> SentValues();

// A number as a question shows it ("%g").
std::string ShortNumber(double value);

// One line of a question: "\n<label>: sent <sent>, <otherWord> <other>".
std::string DifferenceLine(const SentValue& value, double sent, const char* otherWord,
                           double other);

// A linked start with a stored case: the stored body weight and surface-area ratios against the
// ones the request sent. A stored value of 0 is none and gives way to the sent one; where others
// differ the person is asked, naming each, and No (or a box closed unanswered) takes the sent
// ones. The hands ratio takes part only for a product with hands; for another it enters no dose
// and goes back as sent, so the sent one is kept without a word.
void KeepSentUnlessStoredChosen(ExposureInputs& in, const ExposureInputs& sent,
                                const char* storedCase);

}  // namespace consumer
