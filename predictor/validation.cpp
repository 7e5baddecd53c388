// The checks a release must pass before the dispersion model is run.
#include "predictor/validation.h"

#include "predictor/units.h"

namespace {

// The model divides by the distance and by the wind speed, so neither may be 0; the wind speed
// only counts when the model is given one. A negative distance gets the same wording as 0, so
// that the person is told once what the field takes.
bool RefuseZeroDistanceOrWind(const ReleaseInputs& r, std::vector<std::string>& messages) {
    // At most one message is added. The distance is checked first, and the wind speed only when
    // the distance passes and the met class is kMetClassAndWind. The function is called only while
    // messages is still empty, so the result says whether this check failed.
    if (r.nearRes <= 0)
        messages.push_back(PositiveMessage("Distance to the Residence of Concern"));
    else if (r.metClass == kMetClassAndWind && r.wndSpd <= 0)
        messages.push_back(PositiveMessage("Wind Speed"));
    return !messages.empty();
}

double OpeningSide(double value, const std::string& unit) {
    // A side of 0 counts as 10 in its own unit, the same fallback that ApplyShownDefaults uses, so
    // 0 with "m" becomes 10 m before conversion.
    return ConvertToSI(value == 0 ? 10 : value, unit);
}

struct SignCheck {
    double ReleaseInputs::*value;
    const char* name;
};

// Runs the checks in order until one fails; true when one did.
bool FirstNegative(const ReleaseInputs& r, std::initializer_list<SignCheck> checks,
                   std::vector<std::string>& messages) {
    for (const SignCheck& c : checks) {
        // Zero passes, and only the first negative value in list order is reported.
        if (r.*c.value < 0) {
            messages.push_back(NegativeMessage(c.name));
            return true;
        }
    }
    return false;
}

}  // namespace

std::string NegativeMessage(const std::string& name) {
    return "The " + name + " must be greater than or equal to zero.";
}

std::string PositiveMessage(const std::string& name) {
    return "The " + name + " must be greater than zero.";
}

std::string Above100Message(const std::string& name) {
    return "The " + name + " must be less than or equal to 100%.";
}

std::vector<std::string> AspectRatioMessages(const ReleaseInputs& r) {
    std::vector<std::string> messages;
    // The ratios are taken after conversion to SI, so mixed units compare fairly. For example, a
    // length of 110 m and a width of 10 m give 11 > 10, which raises the length message, while
    // exactly 10 passes. At most one of the two messages can fire.
    double length = OpeningSide(r.fieldLen, r.fieldLenU);
    double width = OpeningSide(r.fieldWidth, r.fWidthU);
    // A side that is not positive after conversion gives no ratio message, because
    // ValidationMessages reports negative sides itself.
    if (length <= 0 || width <= 0)
        return messages;
    if (length / width > 10)
        messages.push_back(
            "Length of opening cannot be more than 10 times greater than the width of "
            "opening.\nPlease modify these values and try again.");
    if (width / length > 10)
        messages.push_back(
            "Width of opening cannot be more than 10 times greater than the length of "
            "opening.\nPlease modify these values and try again.");
    return messages;
}

std::vector<std::string> ValidationMessages(const ReleaseInputs& r) {
    using R = ReleaseInputs;
    std::vector<std::string> messages;
    // Exactly 100 passes, and a negative percentage is not checked.
    if (r.incinPerc > 100)
        messages.push_back(Above100Message("Incineration removal"));
    if (r.fugPerc > 100)
        messages.push_back(Above100Message("Fugitive removal"));
    if (r.ambTemp < 0)
        messages.push_back(NegativeMessage("Ambient Temperature"));
    // The percentage and ambient checks all report together. Each later stage stops at its first
    // failure, so that part adds at most one message.
    if (!messages.empty())
        return messages;
    // The terrain height may be 0 but not negative.
    if (FirstNegative(r, {{&R::terHt, "Terrain Height"}}, messages) ||
        RefuseZeroDistanceOrWind(r, messages))
        return messages;
    // Stack values are checked only when there is a stack release. A 0 passes here, because
    // ApplyShownDefaults gives shown zeros their defaults.
    if (HasStack(r) && FirstNegative(r,
                                     {{&R::stkHt, "Stack Height"},
                                      {&R::stkDiam, "Stack Diameter"},
                                      {&R::stkVel, "Stack Gas Exit Velocity"},
                                      {&R::stkTemp, "Stack Temperature"}},
                                     messages))
        return messages;
    if (HasFugitive(r) && FirstNegative(r,
                                        {{&R::fugRelHt, "Fugitive Emissions Release Height"},
                                         {&R::fieldLen, "Area length"},
                                         {&R::fieldWidth, "Area width"}},
                                        messages))
        return messages;
    if (r.downwash) {
        // The result is ignored because this is the last stage, and any message it adds is
        // returned anyway.
        FirstNegative(r,
                      {{&R::facLen, "Facility Length"},
                       {&R::facWd, "Facility Width"},
                       {&R::facHt, "Facility Height"}},
                      messages);
    }
    return messages;
}
