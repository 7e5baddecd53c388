// The values a linked start gives the case, and the stored case's question about them.
#include "consumer/pages/sent_values.h"

#include <cstdio>
#include <vector>

#include "platform/forms/ui_service.h"

namespace consumer {
namespace {

// The sent values in a fixed order. SentValues hands out this whole table, and KeptByStoredCase
// picks three of its rows by their member pointer.
const SentValue kSentValues[] = {
    {&ExposureInputs::YEARSOFUSE, "Exposure Duration (chronic), years"},
    {&ExposureInputs::YEARSLIFETIME, "Averaging Time (chronic), years"},
    {&ExposureInputs::BODYWEIGHT, "Body Weight, kg"},
    {&ExposureInputs::INHALRATEAFTERUSE, "Inhalation Rate After Use, m3/hr"},
    {&ExposureInputs::SurfaceAreaBody, "Surface Area to Body Weight Ratio - Body, cm2/kg"},
    {&ExposureInputs::SurfaceAreaHands, "Surface Area to Body Weight Ratio - Hands, cm2/kg"},
};

// The values a stored case keeps over a later request: the second reading of the request
// leaves them, so that the stored case or the person decides.
bool KeptByStoredCase(const SentValue& value) {
    // Rows are matched by member pointer, not by label, so renaming a label does not change which
    // values the stored case keeps.
    return value.field == &ExposureInputs::BODYWEIGHT ||
           value.field == &ExposureInputs::SurfaceAreaBody ||
           value.field == &ExposureInputs::SurfaceAreaHands;
}

}  // namespace

std::span<const SentValue> SentValues() {
    return kSentValues;
}

std::string ShortNumber(double value) {
    char text[32];
    // "%g" keeps at most six significant digits: 70.0 shows as "70" and 0.000012 as "1.2e-05".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// For example, body weight sent as 70 with 65 stored gives "\nBody Weight, kg: sent 70, stored
// 65".
std::string DifferenceLine(const SentValue& value, double sent, const char* otherWord,
                           double other) {
    return "\n" + std::string(value.label) + ": sent " + ShortNumber(sent) + ", " + otherWord +
           " " + ShortNumber(other);
}

void KeepSentUnlessStoredChosen(ExposureInputs& in, const ExposureInputs& sent,
                                const char* storedCase) {
    std::vector<const SentValue*> differing;
    std::string differences;
    for (const SentValue& value : kSentValues) {
        if (!KeptByStoredCase(value))
            continue;
        // held is a reference into in, so assigning to it changes the case at once.
        double& held = in.*value.field;
        const double given = sent.*value.field;
        // An exact match needs no question.
        if (held == given)
            continue;
        // These values are taken from the request here and never reach the question, so a case
        // where only they differ asks nothing.
        if (held == 0 || (value.field == &ExposureInputs::SurfaceAreaHands && !UsesHands(in))) {
            held = given;
            continue;
        }
        // The pointers point into the static table, so they stay valid after the loop.
        differing.push_back(&value);
        differences += DifferenceLine(value, given, "stored", held);
    }
    if (differing.empty())
        return;
    // Only mrYes counts as choosing the stored case; any other result goes on to write the sent
    // values.
    const bool stored =
        forms::Ui().MessageBox(std::string(storedCase) +
                                   " differs from values sent by the main program:" + differences +
                                   "\n\nDo you wish to use the values of the stored case?",
                               "Note", forms::Buttons::YesNo, forms::Icon::Question) == forms::mrYes;
    if (stored)
        return;
    // Only the values named in the question are overwritten. Those filled in silently above
    // already equal the sent ones.
    for (const SentValue* value : differing)
        in.*value->field = sent.*value->field;
}

}  // namespace consumer
